#pragma once
// The rule trace for adventure authors: while DebugLevel is above 1 the scan narrates which
// rule matched, which conditions it tested with what outcome, whether it passed and which
// commands it ran. Each trace item is one piece for the wrapped printer, so the trace runs
// on in the current output line between the game's own texts.

#include <string>

#include "world/World.h"

namespace talework {

struct Engine;

// True while the trace is on.
bool TraceOn(const Engine& engine);
// A rule's words have matched: "CMD:" with the rule number, a blank and the index just
// before its header, then "P ".
void TraceRuleMatched(Engine& engine);
// The "CMD:" piece for rule `ruleNumber` whose header is at `ruleStart`: rule 3 at index 58
// gives "CMD: 3  57" (the separator, then the number's leading blank).
std::string RuleMatchedPiece(int ruleNumber, int ruleStart);
// A condition word read as a condition's first word: "LGL:" and its opcode.
void TraceCondition(Engine& engine, int opcode);
// The accumulated value after a failure check that did not fail: "=" and -1 or 0.
void TraceAccum(Engine& engine, Int16 accum);
// The rule's conditions passed: " DID".
void TraceDid(Engine& engine);
// A handler command about to run: "ACT:" and its opcode.
void TraceCommand(Engine& engine, int opcode);

}  // namespace talework
