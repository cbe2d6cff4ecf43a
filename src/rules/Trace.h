#pragma once
// The rule trace for adventure authors: while DebugLevel is above 1 the scan narrates which
// rule matched, which conditions it tested with what outcome, whether it passed and which
// commands it ran. Each trace item is one piece for the wrapped printer, so the trace runs
// on in the current output line between the game's own texts.

#include <string>

#include "engine/Engine.h"
#include "world/World.h"

namespace talework {

// True while the trace is on.
inline bool TraceOn(const Engine& engine) {
  return engine.settings.DebugLevel > 1;
}
// The pieces of the trace, printed only while it is on (the checks below are inline, as the
// scan passes them for every rule and condition it reads).
void PrintRuleMatched(Engine& engine);
void PrintCondition(Engine& engine, int opcode);
void PrintAccum(Engine& engine, Int16 accum);
void PrintDid(Engine& engine);
void PrintCommand(Engine& engine, int opcode);

// A rule's words have matched: "CMD:" with the rule number, a blank and the index just
// before its header, then "P ".
inline void TraceRuleMatched(Engine& engine) {
  if (TraceOn(engine)) PrintRuleMatched(engine);
}
// The "CMD:" piece for rule `ruleNumber` whose header is at `ruleStart`: rule 3 at index 58
// gives "CMD: 3  57" (the separator, then the number's leading blank).
std::string RuleMatchedPiece(int ruleNumber, int ruleStart);
// A condition word read as a condition's first word: "LGL:" and its opcode.
inline void TraceCondition(Engine& engine, int opcode) {
  if (TraceOn(engine)) PrintCondition(engine, opcode);
}
// The accumulated value after a failure check that did not fail: "=" and -1 or 0.
inline void TraceAccum(Engine& engine, Int16 accum) {
  if (TraceOn(engine)) PrintAccum(engine, accum);
}
// The rule's conditions passed: " DID".
inline void TraceDid(Engine& engine) {
  if (TraceOn(engine)) PrintDid(engine);
}
// A handler command about to run: "ACT:" and its opcode.
inline void TraceCommand(Engine& engine, int opcode) {
  if (TraceOn(engine)) PrintCommand(engine, opcode);
}

}  // namespace talework
