#pragma once
// Reading the action table during a scan. Every read advances ScanPos by one integer;
// reads past the table's last index give 0, so a malformed table cannot make the scan
// read outside it.

#include "engine/Engine.h"
#include "rules/Opcodes.h"
#include "world/World.h"

namespace talework {

struct Engine;

// The three readings of an argument: as stored (raw); as an item, where 998, 999 and 997
// stand for the items in variables 30, 31 and 45; as a word, where they stand for Noun,
// Noun2 and the with-list entry numbered by variable 44.
struct ArgReadings {
  Int16 raw = 0;
  Int16 item = 0;
  Int16 word = 0;
  // The reading `reading`.
  constexpr Int16 In(ArgReading reading) const {
    return reading == ArgReading::Item ? item : reading == ArgReading::Word ? word : raw;
  }
};

// The integer at `index`: 0 outside 0 to LastActionIndex.
// The readers are defined here, inline: a scan calls them for nearly every integer it reads.
inline Int16 IntegerAt(const Engine& engine, int index) {
  if (index > engine.db().LastActionIndex) return 0;
  return Get(engine.db().ActionTable, index);
}
// The integer at ScanPos + 1 (0 past the end of the table); ScanPos moves onto it.
inline Int16 ReadInteger(Engine& engine) {
  ScanState& scan = engine.scan;
  ++scan.IntegersRead;
  if (scan.ScanPos < kMaxActionIndex + 1) ++scan.ScanPos;
  return IntegerAt(engine, scan.ScanPos);
}
// One encoded value: an integer below 128 stands for itself; one of 128 to 255 is followed
// by a second integer w and the pair stands for (v AND 127) * 256 OR w.
inline Int16 ReadValue(Engine& engine) {
  const Int16 v = ReadInteger(engine);
  if ((v & 128) == 0) return v;
  const Int16 w = ReadInteger(engine);
  return Wrap16(((v & 127) << 8) | w);
}
// The readings of the argument value `raw` for the current command and variables.
inline ArgReadings ResolveArg(const Engine& engine, Int16 raw) {
  ArgReadings readings{raw, raw, raw};
  if (raw < kArgWithItem) return readings;  // the special values are the three highest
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
// The reading `reading` of the argument value `raw`. Most values stand for themselves, so
// they are given back at once.
inline Int16 ResolveArg(const Engine& engine, Int16 raw, ArgReading reading) {
  if (raw < kArgWithItem || reading == ArgReading::Raw) return raw;
  return ResolveArg(engine, raw).In(reading);
}
// Reads a command argument (an encoded value) and gives its three readings.
inline ArgReadings FetchArg(Engine& engine) {
  return ResolveArg(engine, ReadValue(engine));
}
// True once ScanPos has reached or passed the table's last integer.
inline bool AtTableEnd(const Engine& engine) {
  return engine.scan.ScanPos >= engine.db().LastActionIndex;
}
// True once ScanPos has passed the table's last integer: later reads give only 0.
inline bool PastTableEnd(const Engine& engine) {
  return engine.scan.ScanPos > engine.db().LastActionIndex;
}

}  // namespace talework
