#include "rules/Conditions.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "rules/Opcodes.h"
#include "rules/Trace.h"

namespace talework {
namespace {

// The evaluation state; it lives for one rule.
struct Evaluation {
  Int16 CondResult = kTrue;
  Int16 CondAccum = kTrue;
  int CombineMode = kCombineAnd;
  int NegateMode = kNegateNone;
  bool DeferFailure = false;
  bool ExactWords = true;
  bool StartOfGroup = true;
  // GroupStack[0 .. GroupDepth - 1]. Like the loop stack: opening a seventh group drops the
  // oldest saved value, and closing a group with nothing saved restores the start value
  // true, as for a group opened before the first result.
  std::array<Int16, kGroupStackSize> GroupStack{};
  int GroupDepth = 0;
};

Int16 Truth(bool value) {
  return value ? kTrue : kFalse;
}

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
      e.CombineMode = kCombineAnd;
      break;
    case kLogicOr:
      e.CombineMode = kCombineOr;
      e.DeferFailure = true;
      break;
    case kLogicXor:
      e.CombineMode = kCombineXor;
      break;
    case kLogicNegateOnce:
      e.NegateMode = kNegateOnce;
      break;
    case kLogicNegateAll:
      e.NegateMode = kNegateAll;
      break;
    case kLogicNegateNone:
      e.NegateMode = kNegateNone;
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

bool SomethingAt(const Engine& engine, Int16 location) {
  const Int16 wanted = location == 0 ? kCarried : location;
  const int lastItem = std::min<int>(engine.db().LastItem, kMaxItem);
  for (int item = 0; item <= lastItem; ++item) {
    if (engine.state().Location(item) == wanted) return true;
  }
  return false;
}

// The result of a test opcode (not Logic). `second` is the second word of a two-argument
// condition, read by the caller.
Int16 Test(const Engine& engine, const Evaluation& e, const ConditionWord& first,
           const ConditionWord& second) {
  const GameState& s = engine.state();
  const Database& db = engine.db();
  const Int16 room = s.Var(kRoomVar);
  const Int16 counter = s.Var(kCounterVar);
  const Int16 location = s.Location(first.arg.item);
  const Int16 raw = first.arg.raw;
  switch (first.opcode) {
    case 1:
      return Truth(location == kCarried);  // Carried
    case 2:
      return Truth(location == room);  // Here
    case 3:
      return Truth(location == room || location == kCarried);  // Present
    case 4:
      return Truth(room == raw);  // InRoom
    case 5:
      return Truth(s.RoomField(s.Var(raw), kRoomTextField) == second.arg.raw);  // RoomTextIs
    case 8:
      return s.Flag(first.arg.item);  // FlagSet
    case 9:
      return Wrap16(~s.Flag(first.arg.item));  // FlagClear
    case 10:
      return Truth(SomethingAt(engine, first.arg.item));  // SomethingAt
    case 13:
      return Truth(location != kNowhere);  // Exists
    case 14:
      return Truth(location == kNowhere);  // Missing
    case 15:
      return Truth(counter <= raw);  // CounterAtMost
    case 16:
      return Truth(counter > raw);  // CounterAbove
    case 17:
      return Truth(s.Var(raw) == s.Var(second.arg.raw));  // VarsEqual
    case 18:
      return Truth(s.Var(raw) > s.Var(second.arg.raw));  // VarAboveVar
    case 19:
      return Truth(counter == raw);  // CounterIs
    case 20:
      return Truth(s.Var(raw) == second.arg.raw);  // VarIs
    case 21:
      return Truth(s.Var(raw) >= second.arg.raw);  // VarAtLeast
    case 22:
      return Truth(s.Var(raw) == 0);  // VarZero
    case 23:
      return Truth(location == s.Var(second.arg.raw));  // ItemInVarRoom
    case 26:
      return Truth(location == second.arg.item);  // ItemAt
    case 28:
      return Truth(NounMatches(engine, first.arg.word, second.arg.word, e.ExactWords));  // NounIs
    case 29:                                                                             // ItemNounIs
      return Truth(NounMatches(engine, Get(db.ItemNoun, first.arg.item), second.arg.word, e.ExactWords));
    case 30:
      return Truth((Get(s.ItemAttributes, first.arg.item) & second.arg.raw) != 0);  // ItemHasAttr
    default:
      return kTrue;  // Always, and the opcodes without a test
  }
}

// Steps 5 to 7 for one result: negation, joining, and the failure check. False: the
// conditions fail.
bool Join(Engine& engine, Evaluation& e) {
  if (e.NegateMode == kNegateOnce) {
    e.CondResult = Wrap16(~e.CondResult);
    e.NegateMode = kNegateNone;
  } else if (e.NegateMode == kNegateAll) {
    e.CondResult = Wrap16(~e.CondResult);
  }
  e.CondResult = Normalised(e.CondResult);
  if (e.StartOfGroup) {
    e.CondAccum = e.CondResult;
    e.StartOfGroup = false;
  } else if (e.CombineMode == kCombineOr) {
    e.CondAccum = Wrap16(e.CondAccum | e.CondResult);
  } else if (e.CombineMode == kCombineXor) {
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
  word.arg = ResolveArg(engine, Wrap16(w >> 5));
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
    ConditionWord second;
    bool last = first.last;
    if (kConditions[static_cast<std::size_t>(first.opcode)].arguments == 2) {
      second = ReadConditionWord(engine);
      last = second.last;
    }
    e.CondResult = kTrue;
    bool joins = true;
    if (first.opcode == kLogicOpcode) {
      if (first.arg.raw == kLogicCloseGroup) {
        e.CondResult = e.CondAccum;
        e.CondAccum = CloseGroup(e);
      } else {
        ApplyLogic(e, first.arg.raw);
        joins = false;
      }
    } else {
      e.CondResult = Test(engine, e, first, second);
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

std::string GenericName(const Engine& engine, int noun) {
  const std::string& entry = At(engine.db().NounWords, noun);
  if (entry.size() < 2) return {};
  std::string name = entry.substr(1, entry.size() - 2);
  const std::size_t hash = name.find('#');
  if (hash != std::string::npos) name.erase(hash);
  return name;
}

bool NounMatches(const Engine& engine, int m, int n, bool exactWords) {
  if (m == n) return true;
  if (exactWords) return false;
  const std::string& entry = At(engine.db().NounWords, m);
  return entry.find("," + GenericName(engine, n) + "#") != std::string::npos;
}

}  // namespace talework
