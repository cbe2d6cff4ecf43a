#pragma once
// One row per condition opcode, 0 to 31 (the low five bits of a condition word): its name,
// its test and the shapes of its arguments. The evaluation (Conditions.h) runs the test on the
// arguments in the readings the row gives; taletool compiles, decompiles and checks them by
// the shapes; a test holds docs/authoring.md to the rows. A new condition is one row here and
// its test in ConditionTests.cpp.

#include <array>
#include <string_view>

#include "rules/ConditionTests.h"
#include "rules/Opcodes.h"

namespace talework {

// A row is written with its name and test, so a table with a row left out does not compile.
struct ConditionRow {
  constexpr ConditionRow(std::string_view conditionName, ConditionTest conditionTest,
                         std::array<ArgShape, 2> shapes = {})
      : name(conditionName), test(conditionTest), args(shapes), arguments(ArgumentCount(shapes)) {}

  std::string_view name;
  ConditionTest test;  // none for Logic, which steers the evaluation instead
  // A second argument comes in a second condition word.
  std::array<ArgShape, 2> args;
  int arguments;  // how many `args` gives
};

inline constexpr std::array<ConditionRow, kConditionCount> kConditions = {{
    {"Always", &conditions::Always},
    {"Carried", &conditions::Carried, {kItemArg}},
    {"Here", &conditions::Here, {kItemArg}},
    {"Present", &conditions::Present, {kItemArg}},
    {"InRoom", &conditions::InRoom, {kRoomArg}},
    {"RoomTextIs", &conditions::RoomTextIs, {kVarArg, kMessageArg}},
    {"Cond6", &conditions::Always},
    {"Cond7", &conditions::Always},
    {"FlagSet", &conditions::FlagSet, {kFlagAsItemArg}},
    {"FlagClear", &conditions::FlagClear, {kFlagAsItemArg}},
    {"SomethingAt", &conditions::SomethingAt, {kPlaceAsItemArg}},
    {"Cond11", &conditions::Always},
    {"Cond12", &conditions::Always},
    {"Exists", &conditions::Exists, {kItemArg}},
    {"Missing", &conditions::Missing, {kItemArg}},
    {"CounterAtMost", &conditions::CounterAtMost, {kNumberArg}},
    {"CounterAbove", &conditions::CounterAbove, {kNumberArg}},
    {"VarsEqual", &conditions::VarsEqual, {kVarArg, kVarArg}},
    {"VarAboveVar", &conditions::VarAboveVar, {kVarArg, kVarArg}},
    {"CounterIs", &conditions::CounterIs, {kNumberArg}},
    {"VarIs", &conditions::VarIs, {kVarArg, kNumberArg}},
    {"VarAtLeast", &conditions::VarAtLeast, {kVarArg, kNumberArg}},
    {"VarZero", &conditions::VarZero, {kVarArg}},
    {"ItemInVarRoom", &conditions::ItemInVarRoom, {kItemArg, kVarArg}},
    {"Cond24", &conditions::Always},
    {"Cond25", &conditions::Always},
    {"ItemAt", &conditions::ItemAt, {kItemArg, kRoomAsItemArg}},
    {"Cond27", &conditions::Always},
    {"NounIs", &conditions::NounIs, {kNounAsWordArg, kNounAsWordArg}},
    {"ItemNounIs", &conditions::ItemNounIs, {kItemArg, kNounAsWordArg}},
    {"ItemHasAttr", &conditions::ItemHasAttr, {kItemArg, kNumberArg}},
    {"Logic", nullptr, {kLogicArg}},
}};

// The row of condition `opcode`, 0 to 31.
constexpr const ConditionRow& Condition(int opcode) {
  return kConditions[static_cast<std::size_t>(opcode)];
}

// The opcode of the condition called `name`; -1 when none is.
constexpr int ConditionOpcode(std::string_view name) {
  for (std::size_t opcode = 0; opcode < kConditions.size(); ++opcode) {
    if (kConditions[opcode].name == name) return static_cast<int>(opcode);
  }
  return -1;
}

constexpr int kLogicOpcode = ConditionOpcode("Logic");

// The modes of Logic, by the value of its argument; other values have no effect.
inline constexpr std::array<std::string_view, 11> kLogicNames = {
    "And",       "Or",         "Xor",          "NegateOnce",   "NegateAll", "NegateNone",
    "OpenGroup", "CloseGroup", "DeferFailure", "GenericWords", "ExactWords"};

// The value of the Logic mode called `name`; -1 when none is.
constexpr int LogicValue(std::string_view name) {
  for (std::size_t value = 0; value < kLogicNames.size(); ++value) {
    if (kLogicNames[value] == name) return static_cast<int>(value);
  }
  return -1;
}

constexpr int kLogicAnd = LogicValue("And");
constexpr int kLogicOr = LogicValue("Or");
constexpr int kLogicXor = LogicValue("Xor");
constexpr int kLogicNegateOnce = LogicValue("NegateOnce");
constexpr int kLogicNegateAll = LogicValue("NegateAll");
constexpr int kLogicNegateNone = LogicValue("NegateNone");
constexpr int kLogicOpenGroup = LogicValue("OpenGroup");
constexpr int kLogicCloseGroup = LogicValue("CloseGroup");
constexpr int kLogicDeferFailure = LogicValue("DeferFailure");
constexpr int kLogicGenericWords = LogicValue("GenericWords");
constexpr int kLogicExactWords = LogicValue("ExactWords");

// How many groups OpenGroup can hold open at once: opening one more drops the oldest.
constexpr int kGroupStackSize = 6;

}  // namespace talework
