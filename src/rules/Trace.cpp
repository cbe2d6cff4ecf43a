#include "rules/Trace.h"

#include <string>

#include "engine/Engine.h"
#include "text/Printer.h"

namespace talework {

bool TraceOn(const Engine& engine) {
  return engine.settings.DebugLevel > 1;
}

std::string RuleMatchedPiece(int ruleNumber, int ruleStart) {
  return "CMD:" + NumberForm(ruleNumber) + " " + NumberForm(ruleStart - 1);
}

void TraceRuleMatched(Engine& engine) {
  if (!TraceOn(engine)) return;
  PrintWrapped(engine, RuleMatchedPiece(engine.scan.RuleNumber, engine.scan.RuleStart));
  PrintWrapped(engine, "P ");
}

void TraceCondition(Engine& engine, int opcode) {
  if (TraceOn(engine)) PrintWrapped(engine, "LGL:" + NumberForm(opcode));
}

void TraceAccum(Engine& engine, Int16 accum) {
  if (TraceOn(engine)) PrintWrapped(engine, "=" + NumberForm(accum));
}

void TraceDid(Engine& engine) {
  if (TraceOn(engine)) PrintWrapped(engine, " DID");
}

void TraceCommand(Engine& engine, int opcode) {
  if (TraceOn(engine)) PrintWrapped(engine, "ACT:" + NumberForm(opcode));
}

}  // namespace talework
