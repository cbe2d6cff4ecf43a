#include "rules/ActionTableReader.h"

#include "engine/Engine.h"
#include "rules/Opcodes.h"

namespace talework {

Int16 IntegerAt(const Engine& engine, int index) {
  if (index > engine.db().LastActionIndex) return 0;
  return Get(engine.db().ActionTable, index);
}

Int16 ReadInteger(Engine& engine) {
  ScanState& scan = engine.scan;
  ++scan.IntegersRead;
  if (scan.ScanPos < kMaxActionIndex + 1) ++scan.ScanPos;
  return IntegerAt(engine, scan.ScanPos);
}

Int16 ReadValue(Engine& engine) {
  const Int16 v = ReadInteger(engine);
  if ((v & 128) == 0) return v;
  const Int16 w = ReadInteger(engine);
  return Wrap16(((v & 127) << 8) | w);
}

ArgReadings ResolveArg(const Engine& engine, Int16 raw) {
  ArgReadings readings{raw, raw, raw};
  const GameState& state = engine.state();
  const ParsedCommand& command = engine.parser.command;
  if (raw == kArgNoun) {
    readings.item = state.Var(kNounItemVar);
    readings.word = command.Noun;
  } else if (raw == kArgNoun2) {
    readings.item = state.Var(kNoun2ItemVar);
    readings.word = command.Noun2;
  } else if (raw == kArgWithItem) {
    readings.item = state.Var(kWithItemVar);
    readings.word = Get(command.Withlist, state.Var(kWithIndexVar));
  }
  return readings;
}

void FetchArg(Engine& engine) {
  const ArgReadings readings = ResolveArg(engine, ReadValue(engine));
  ScanState& scan = engine.scan;
  scan.ArgRaw = readings.raw;
  scan.ArgItem = readings.item;
  scan.ArgWord = readings.word;
}

bool AtTableEnd(const Engine& engine) {
  return engine.scan.ScanPos >= engine.db().LastActionIndex;
}

bool PastTableEnd(const Engine& engine) {
  return engine.scan.ScanPos > engine.db().LastActionIndex;
}

}  // namespace talework
