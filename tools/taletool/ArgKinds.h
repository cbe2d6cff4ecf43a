#pragma once
// What each condition and command argument names, so that the source can write it as a
// room, item, word, flag or variable name, and `check` can test it against the tables.
// The readings of Opcodes.h say how 997, 998 and 999 are taken; the kinds here add what the
// number means to the adventure.

#include <array>
#include <string_view>

#include "rules/Opcodes.h"

namespace talework::tool {

enum class ArgKind {
  None,
  Number,   // a plain number
  Room,     // a room number
  Place,    // a room number where 0 stands for the player's inventory (SomethingAt)
  Item,     // an item number
  Flag,     // a flag number, 0 to 63
  Var,      // a variable number, 0 to 63
  Verb,     // a verb word number
  Noun,     // a noun word number
  Message,  // a message code: shown and written as the message's number
  Logic,    // a Logic mode
  Special,  // a Special sub-function
  Picture,  // a picture file number
};

struct ArgShape {
  ArgKind kind = ArgKind::None;
  ArgReading reading = ArgReading::Raw;
};

// The two arguments of condition `opcode` (0 to 31); kind None where it takes fewer.
std::array<ArgShape, 2> ConditionShape(int opcode);
// The up to three arguments of command `opcode` (52 to 127). The second argument of Special
// depends on its sub-function: see SpecialOperandShape.
std::array<ArgShape, 3> CommandShape(int opcode);
// What the second argument of Special names for sub-function `function`.
ArgShape SpecialOperandShape(int function);

// Opcode of a condition or command name, -1 when there is none. Conditions and commands
// have no name in common.
int ConditionOpcode(std::string_view name);
int CommandOpcode(std::string_view name);
// Value of a Logic or Special sub-function name, -1 when there is none.
int LogicValue(std::string_view name);
int SpecialValue(std::string_view name);

constexpr int kBeginLoopOpcode = 112;
constexpr int kEndLoopOpcode = 113;
constexpr int kGotoRoomOpcode = 54;
constexpr int kPutItemOpcode = 62;
constexpr int kDieOpcode = 61;
constexpr int kSetVarOpcode = 99;
constexpr int kSpecialOpcode = 110;
constexpr int kMaxGroupDepth = 6;

}  // namespace talework::tool
