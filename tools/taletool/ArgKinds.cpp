/*
 * Maps condition and command opcodes to the shapes of their arguments, and the names used in
 * source text to the numbers stored in a database. The Checker tests arguments by these shapes and
 * Resolver::Arg resolves references by them, so both follow one idea of what a number means. A
 * shape joins a kind, which picks the names or rows to look in, with a reading, which decides
 * whether 997 to 999 may stand for something else. The functions keep no state and can be called
 * in any order.
 */
#include "taletool/ArgKinds.h"

namespace talework::tool {
namespace {

using K = ArgKind;
using R = ArgReading;

constexpr ArgShape kNone{};
constexpr ArgShape Raw(K kind) {
  return {kind, R::Raw};
}
constexpr ArgShape AsItem(K kind) {
  return {kind, R::Item};
}
constexpr ArgShape AsWord(K kind) {
  return {kind, R::Word};
}

}  // namespace

// Opcodes of the same shape share a return, and an opcode without a case gets two None shapes,
// which Checker::Arg passes over. The shapes stand in the order of the arguments: for 23 the item
// comes first and the variable second.
std::array<ArgShape, 2> ConditionShape(int opcode) {
  switch (opcode) {
    case 1:   // Carried
    case 2:   // Here
    case 3:   // Present
    case 13:  // Exists
    case 14:  // Missing
      return {AsItem(K::Item), kNone};
    case 4:
      return {Raw(K::Room), kNone};  // InRoom
    case 5:
      return {Raw(K::Var), Raw(K::Message)};  // RoomTextIs
    // Flags are read as items here, so 998 in FlagSet escapes the Checker's limit of 63, while the
    // Raw flag of command 58 does not.
    case 8:                                   // FlagSet
    case 9:
      return {AsItem(K::Flag), kNone};  // FlagClear
    case 10:
      return {AsItem(K::Place), kNone};  // SomethingAt
    case 15:                             // CounterAtMost
    case 16:                             // CounterAbove
    case 19:
      return {Raw(K::Number), kNone};  // CounterIs
    case 17:                           // VarsEqual
    case 18:
      return {Raw(K::Var), Raw(K::Var)};  // VarAboveVar
    case 20:                              // VarIs
    case 21:
      return {Raw(K::Var), Raw(K::Number)};  // VarAtLeast
    case 22:
      return {Raw(K::Var), kNone};  // VarZero
    case 23:
      return {AsItem(K::Item), Raw(K::Var)};  // ItemInVarRoom
    case 26:
      return {AsItem(K::Item), AsItem(K::Room)};  // ItemAt
    case 28:
      return {AsWord(K::Noun), AsWord(K::Noun)};  // NounIs
    case 29:
      return {AsItem(K::Item), AsWord(K::Noun)};  // ItemNounIs
    case 30:
      return {AsItem(K::Item), Raw(K::Number)};  // ItemHasAttr
    case 31:
      return {Raw(K::Logic), kNone};  // Logic
    default:
      return {kNone, kNone};
  }
}

std::array<ArgShape, 3> CommandShape(int opcode) {
  const ArgShape item = AsItem(K::Item);
  const ArgShape var = Raw(K::Var);
  switch (opcode) {
    case 52:
    case 53:
    case 59:
    case 74:
    case 85:
    case 86:
    case 122:  // item commands
      return {item, kNone, kNone};
    case 54:
      return {Raw(K::Room), kNone, kNone};  // GotoRoom
    case 55:
      return {Raw(K::Verb), Raw(K::Noun), kNone};  // Rephrase
    case 58:
    case 60:
      return {Raw(K::Flag), kNone, kNone};  // SetFlag, ClearFlag
    case 62:
      return {item, Raw(K::Room), kNone};  // PutItem
    case 64:
      return {AsWord(K::Noun), var, kNone};  // SetVarWord
    case 72:
    case 75:
      return {item, item, kNone};  // SwapItems, PutWith
    case 79:
    case 82:
    case 83:
      return {Raw(K::Number), kNone, kNone};  // counter commands
    case 80:
      return {item, var, kNone};  // GetItemLoc
    case 81:
    case 93:
    case 102:
    case 103:
    case 104:
    case 108:
    case 109:  // one variable
      return {var, kNone, kNone};
    case 90:
      return {Raw(K::Picture), kNone, kNone};  // ShowSpecialPicture
    case 91:
    case 94:
    case 95:
      return {var, var, var};  // DivVar, GetExit, SetExit
    case 99:
    case 100:
    case 101:
      return {Raw(K::Number), var, kNone};  // SetVar, AddVar, SubVar
    // The second shape is only a starting value: the Checker replaces it with SpecialOperandShape
    // of the first argument before it tests the operand.
    case 110:
      return {Raw(K::Special), Raw(K::Number), kNone};  // Special
    case 119:
      return {Raw(K::Message), kNone, kNone};  // SetPrompt
    case 125:
      return {Raw(K::Flag), Raw(K::Flag), kNone};  // CopyFlag
    case 65:
    case 97:
    case 98:
    case 105:
    case 106:
    case 107:
    case 123:
    case 126:
    case 127:
      return {var, var, kNone};  // two variables
    default:
      return {kNone, kNone, kNone};
  }
}

ArgShape SpecialOperandShape(int function) {
  switch (function) {
    case 2:
    case 4:
    case 7:
    case 8:
    case 10:
    case 11:
      return Raw(K::Var);
    case 5:
      return Raw(K::Picture);
    case 9:
      return AsItem(K::Item);
    default:
      return Raw(K::Number);
  }
}

int ConditionOpcode(std::string_view name) {
  for (std::size_t i = 0; i < kConditions.size(); ++i) {
    if (kConditions[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The table begins at the first command opcode, so the index is shifted: with a first opcode of
// 52, index 2 gives 54.
int CommandOpcode(std::string_view name) {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (kCommands[i].name == name) return static_cast<int>(i) + kFirstCommandOpcode;
  }
  return -1;
}

int LogicValue(std::string_view name) {
  for (std::size_t i = 0; i < kLogicNames.size(); ++i) {
    if (kLogicNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// The search starts at 1, so entry 0 cannot be found by name and 0 is never returned.
int SpecialValue(std::string_view name) {
  for (std::size_t i = 1; i < kSpecialNames.size(); ++i) {
    if (kSpecialNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace talework::tool
