#include "rules/Conditions.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "rules/ActionTableReader.h"
#include "rules/ConditionTable.h"
#include "rules/Trace.h"

namespace talework {
namespace {

enum class Combine { And, Or, Xor };
enum class Negate { Once, All, None };

// The evaluation state; it lives for one rule.
struct Evaluation {
  Int16 CondResult = kTrue;
  Int16 CondAccum = kTrue;
  Combine CombineMode = Combine::And;
  Negate NegateMode = Negate::None;
  bool DeferFailure = false;
  bool ExactWords = true;
  bool StartOfGroup = true;
  // GroupStack[0 .. GroupDepth - 1]. Like the loop stack: opening a seventh group drops the
  // oldest saved value, and closing a group with nothing saved restores the start value
  // true, as for a group opened before the first result.
  std::array<Int16, kGroupStackSize> GroupStack{};
  int GroupDepth = 0;
};

Int16 Normalised(Int16 value) {
  return value != 0 ? kTrue : kFalse;
}

void OpenGroup(Evaluation& e) {
  if (e.GroupDepth == kGroupStackSize) {
    std::rotate(e.GroupStack.begin(), e.GroupStack.begin() + 1, e.GroupStack.end());
    --e.GroupDepth;
  }
  e.GroupStack[static_cast<std::size_t>(e.GroupDepth++)] = e.CondAccum;
  e.StartOfGroup = true;
}

Int16 CloseGroup(Evaluation& e) {
  if (e.GroupDepth == 0) return kTrue;
  return e.GroupStack[static_cast<std::size_t>(--e.GroupDepth)];
}

// A Logic word other than the group close changes only the evaluation state.
void ApplyLogic(Evaluation& e, int k) {
  switch (k) {
    case kLogicAnd:
      e.CombineMode = Combine::And;
      break;
    case kLogicOr:
      e.CombineMode = Combine::Or;
      e.DeferFailure = true;
      break;
    case kLogicXor:
      e.CombineMode = Combine::Xor;
      break;
    case kLogicNegateOnce:
      e.NegateMode = Negate::Once;
      break;
    case kLogicNegateAll:
      e.NegateMode = Negate::All;
      break;
    case kLogicNegateNone:
      e.NegateMode = Negate::None;
      break;
    case kLogicOpenGroup:
      OpenGroup(e);
      break;
    case kLogicDeferFailure:
      e.DeferFailure = true;
      break;
    case kLogicGenericWords:
      e.ExactWords = false;
      break;
    case kLogicExactWords:
      e.ExactWords = true;
      break;
    default:
      break;  // no effect
  }
}

// Steps 5 to 7 for one result: negation, joining, and the failure check. False: the
// conditions fail.
bool Join(Engine& engine, Evaluation& e) {
  if (e.NegateMode == Negate::Once) {
    e.CondResult = Wrap16(~e.CondResult);
    e.NegateMode = Negate::None;
  } else if (e.NegateMode == Negate::All) {
    e.CondResult = Wrap16(~e.CondResult);
  }
  e.CondResult = Normalised(e.CondResult);
  if (e.StartOfGroup) {
    e.CondAccum = e.CondResult;
    e.StartOfGroup = false;
  } else if (e.CombineMode == Combine::Or) {
    e.CondAccum = Wrap16(e.CondAccum | e.CondResult);
  } else if (e.CombineMode == Combine::Xor) {
    e.CondAccum = Wrap16(e.CondAccum ^ e.CondResult);
  } else {
    e.CondAccum = Wrap16(e.CondAccum & e.CondResult);
  }
  e.CondAccum = Normalised(e.CondAccum);
  if (!e.DeferFailure && e.CondAccum == kFalse) return false;
  TraceAccum(engine, e.CondAccum);
  return true;
}

}  // namespace

ConditionWord ReadConditionWord(Engine& engine) {
  ScanState& scan = engine.scan;
  const Database& db = engine.db();
  Int16 a = 0;
  Int16 b = 0;
  if (scan.ScanPos >= -1 && scan.ScanPos + 2 <= db.LastActionIndex) {
    // Both integers inside the table: read as ReadInteger reads them, in one step.
    a = db.ActionTable[static_cast<std::size_t>(scan.ScanPos + 1)];
    b = db.ActionTable[static_cast<std::size_t>(scan.ScanPos + 2)];
    scan.ScanPos += 2;
    scan.IntegersRead += 2;
  } else {
    a = ReadInteger(engine);
    b = ReadInteger(engine);
  }
  const int w = ((a & 127) << 8) | (b & 255);
  ConditionWord word;
  word.opcode = w & 31;
  word.arg = Wrap16(w >> 5);
  // A table that ends without the mark ends its last rule's conditions here, so that the
  // evaluation never runs on through the zeros read past the end.
  word.last = (a & 128) != 0 || PastTableEnd(engine);
  return word;
}

bool EvaluateConditions(Engine& engine) {
  Evaluation e;
  for (;;) {
    const ConditionWord first = ReadConditionWord(engine);
    TraceCondition(engine, first.opcode);
    const ConditionRow& row = Condition(first.opcode);
    Int16 second = 0;
    bool last = first.last;
    if (row.arguments == 2) {
      const ConditionWord secondWord = ReadConditionWord(engine);
      second = ResolveArg(engine, secondWord.arg, row.args[1].reading);
      last = secondWord.last;
    }
    e.CondResult = kTrue;
    bool joins = true;
    if (first.opcode == kLogicOpcode) {
      if (first.arg == kLogicCloseGroup) {
        e.CondResult = e.CondAccum;
        e.CondAccum = CloseGroup(e);
      } else {
        ApplyLogic(e, first.arg);
        joins = false;
      }
    } else {
      e.CondResult =
          row.test(engine, ResolveArg(engine, first.arg, row.args[0].reading), second, e.ExactWords);
    }
    if (joins && !Join(engine, e)) return false;
    if (last) break;
  }
  if (e.DeferFailure) {
    e.DeferFailure = false;
    if (e.CondAccum == kFalse) return false;
    TraceAccum(engine, e.CondAccum);
  }
  return true;
}

}  // namespace talework
