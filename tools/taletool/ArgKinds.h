#pragma once
// What each condition and command argument names, as the opcode rows give it
// (rules/ConditionTable.h, commands/CommandTable.h, commands/SpecialFunctions.h), so that the
// source can write it as a room, item, word, flag or variable name and `check` can test it
// against the tables. One argument's shape depends on another: Special's operand takes the
// shape of its sub-function's row.

#include <array>

#include "commands/CommandTable.h"
#include "commands/SpecialFunctions.h"
#include "rules/ConditionTable.h"

namespace talework::tool {

// The shape of Special's operand for sub-function `function`; a plain number for a function
// without a row.
ArgShape SpecialOperandShape(int function);

// The shapes of the arguments of command `opcode` (52 to 127), Special's operand shaped by
// `firstArgument`, the value of the command's first argument.
std::array<ArgShape, 3> CommandShapes(int opcode, int firstArgument);

// The commands the checker follows, and the special values it knows.
constexpr int kBeginLoopOpcode = CommandOpcode("BeginLoop");
constexpr int kEndLoopOpcode = CommandOpcode("EndLoop");
constexpr int kGotoRoomOpcode = CommandOpcode("GotoRoom");
constexpr int kDieOpcode = CommandOpcode("Die");
constexpr int kSetVarOpcode = CommandOpcode("SetVar");
constexpr int kSpecialOpcode = CommandOpcode("Special");

}  // namespace talework::tool
