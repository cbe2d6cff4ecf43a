/*
 * Formats the trace's pieces and prints them without testing DebugLevel, which the inline callers
 * check first; their bytes count towards the scan's print limit.
 */
#include "rules/Trace.h"

#include <string>

#include "engine/Engine.h"
#include "text/Printer.h"

namespace talework {

std::string RuleMatchedPiece(int ruleNumber, int ruleStart) {
  return "CMD:" + NumberForm(ruleNumber) + " " + NumberForm(ruleStart - 1);
}

void PrintRuleMatched(Engine& engine) {
  PrintWrapped(engine, RuleMatchedPiece(engine.scan.RuleNumber, engine.scan.RuleStart));
  PrintWrapped(engine, "P ");
}

void PrintCondition(Engine& engine, int opcode) {
  PrintWrapped(engine, "LGL:" + NumberForm(opcode));
}

void PrintAccum(Engine& engine, Int16 accum) {
  // -1 gives "=-1" and 0 gives "= 0".
  PrintWrapped(engine, "=" + NumberForm(accum));
}

void PrintDid(Engine& engine) {
  // The leading blank adds to the one PrintWrapped left after the previous piece.
  PrintWrapped(engine, " DID");
}

void PrintCommand(Engine& engine, int opcode) {
  PrintWrapped(engine, "ACT:" + NumberForm(opcode));
}

}  // namespace talework
