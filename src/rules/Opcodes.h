#pragma once
// What the opcode rows say of an argument: how the engine reads it and what it names to the
// adventure. The rows are rules/ConditionTable.h (conditions), commands/CommandTable.h
// (commands) and commands/SpecialFunctions.h (the sub-functions of Special); the engine, the
// compiler, the decompiler and the checker all read them.

#include <array>
#include <cstddef>

#include "world/World.h"

namespace talework {

// How an argument is read: as stored (raw), as an item (997, 998, 999 stand for the items in
// variables 45, 30, 31) or as a word (997, 998, 999 stand for the with-list entry, Noun, Noun2).
enum class ArgReading { Raw, Item, Word };

// The special argument values.
constexpr int kArgWithItem = 997;
// ResolveArg returns early for anything below 997, so the special values must remain the highest
// ones it handles. They fit the 10-bit argument of a condition word, whose limit is 1023.
constexpr int kArgNoun = 998;
constexpr int kArgNoun2 = 999;

// What an argument names, so that the source can write it as a name and `check` can test it
// against the tables. The engine goes by the reading alone.
enum class ArgKind {
  None,     // no argument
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
  Operand,  // Special's operand: its sub-function's row gives its shape
  Picture,  // a picture file number
};

struct ArgShape {
  ArgKind kind = ArgKind::None;
  ArgReading reading = ArgReading::Raw;
  constexpr bool operator==(const ArgShape&) const = default;
};

// The shapes the rows are written with. An item is always read as an item; the other kinds
// are read as stored unless the name says otherwise.
inline constexpr ArgShape kItemArg{ArgKind::Item, ArgReading::Item};
inline constexpr ArgShape kRoomArg{ArgKind::Room, ArgReading::Raw};
inline constexpr ArgShape kRoomAsItemArg{ArgKind::Room, ArgReading::Item};
inline constexpr ArgShape kPlaceAsItemArg{ArgKind::Place, ArgReading::Item};
inline constexpr ArgShape kFlagArg{ArgKind::Flag, ArgReading::Raw};
inline constexpr ArgShape kFlagAsItemArg{ArgKind::Flag, ArgReading::Item};
inline constexpr ArgShape kVarArg{ArgKind::Var, ArgReading::Raw};
inline constexpr ArgShape kNumberArg{ArgKind::Number, ArgReading::Raw};
inline constexpr ArgShape kMessageArg{ArgKind::Message, ArgReading::Raw};
inline constexpr ArgShape kVerbArg{ArgKind::Verb, ArgReading::Raw};
inline constexpr ArgShape kNounArg{ArgKind::Noun, ArgReading::Raw};
inline constexpr ArgShape kNounAsWordArg{ArgKind::Noun, ArgReading::Word};
inline constexpr ArgShape kLogicArg{ArgKind::Logic, ArgReading::Raw};
inline constexpr ArgShape kSpecialArg{ArgKind::Special, ArgReading::Raw};
inline constexpr ArgShape kOperandArg{ArgKind::Operand, ArgReading::Raw};
inline constexpr ArgShape kPictureArg{ArgKind::Picture, ArgReading::Raw};

// How many arguments a row's shapes give: those before the first of kind None.
template <std::size_t N>
constexpr int ArgumentCount(const std::array<ArgShape, N>& shapes) {
  int count = 0;
  while (count < static_cast<int>(N) && shapes[static_cast<std::size_t>(count)].kind != ArgKind::None)
    ++count;
  return count;
}

// The opcode ranges of a command area: 0 does nothing, 1 to 51 print that message, 52 to 127
// run a command, 128 and up print a high message (the message codes of world/World.h).
constexpr int kFirstCommandOpcode = kFirstCommandCode;
constexpr int kLastCommandOpcode = kFirstHighMessageCode - 1;
constexpr int kCommandCount = kLastCommandOpcode - kFirstCommandOpcode + 1;
// A condition word's opcode is its low five bits.
constexpr int kConditionCount = 32;

}  // namespace talework
