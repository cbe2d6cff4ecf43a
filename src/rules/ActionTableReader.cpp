#include "rules/ActionTableReader.h"

#include "app/Engine.h"
#include "rules/Opcodes.h"

namespace talework {

Int16 ReadInteger(Engine& engine) {
  ScanState& scan = engine.scan;
  if (scan.ScanPos < kMaxActionIndex + 1) ++scan.ScanPos;
  if (scan.ScanPos > engine.db().LastActionIndex) return 0;
  return Get(engine.db().ActionTable, scan.ScanPos);
}

Int16 ReadValue(Engine& engine) {
  const Int16 v = ReadInteger(engine);
  if ((v & 128) == 0) return v;
  const Int16 w = ReadInteger(engine);
  return Wrap16(((v & 127) << 8) | w);
}

void FetchArg(Engine& engine) {
  ScanState& scan = engine.scan;
  const Int16 v = ReadValue(engine);
  scan.ArgRaw = v;
  scan.ArgItem = v;
  scan.ArgWord = v;
  const GameState& state = engine.state();
  const ParsedCommand& command = engine.parser.command;
  if (v == kArgNoun) {
    scan.ArgItem = state.Var(kNounItemVar);
    scan.ArgWord = command.Noun;
  } else if (v == kArgNoun2) {
    scan.ArgItem = state.Var(kNoun2ItemVar);
    scan.ArgWord = command.Noun2;
  } else if (v == kArgWithItem) {
    scan.ArgItem = state.Var(kWithItemVar);
    scan.ArgWord = Get(command.Withlist, state.Var(kWithIndexVar));
  }
}

bool AtTableEnd(const Engine& engine) {
  return engine.scan.ScanPos >= engine.db().LastActionIndex;
}

}  // namespace talework
