#pragma once
// The tests of the condition opcodes, one function each, named in the rows of
// ConditionTable.h. A test gives a truth value: -1 true, 0 false; FlagSet and FlagClear give
// the flag's stored value and its complement, which the evaluation takes as true unless 0.

#include <string>

#include "world/World.h"

namespace talework {

struct Engine;

// A condition's test, given its arguments in the readings its row gives (`second` is 0 for a
// condition with fewer than two) and the evaluation's word mode (`exactWords` false after
// Logic GenericWords, for NounIs and ItemNounIs).
using ConditionTest = Int16 (*)(const Engine& engine, Int16 first, Int16 second, bool exactWords);

// The generic name of noun n: its NounWords entry without the first and last characters,
// cut before the first "#" (",WEAPON," gives WEAPON).
std::string GenericName(const Engine& engine, int noun);
// Whether noun m is noun n or, with `exactWords` false, carries n's generic name: m's entry
// holds "," + the name + "#".
bool NounMatches(const Engine& engine, int m, int n, bool exactWords);

namespace conditions {

// Always true: Always and the opcodes that test nothing.
Int16 Always(const Engine& engine, Int16 first, Int16 second, bool exactWords);

// Where an item is, and where the player is.
Int16 Carried(const Engine& engine, Int16 item, Int16 second, bool exactWords);
Int16 Here(const Engine& engine, Int16 item, Int16 second, bool exactWords);
Int16 Present(const Engine& engine, Int16 item, Int16 second, bool exactWords);
Int16 InRoom(const Engine& engine, Int16 room, Int16 second, bool exactWords);
Int16 RoomTextIs(const Engine& engine, Int16 roomVar, Int16 textCode, bool exactWords);
Int16 SomethingAt(const Engine& engine, Int16 place, Int16 second, bool exactWords);
Int16 Exists(const Engine& engine, Int16 item, Int16 second, bool exactWords);
Int16 Missing(const Engine& engine, Int16 item, Int16 second, bool exactWords);
Int16 ItemInVarRoom(const Engine& engine, Int16 item, Int16 roomVar, bool exactWords);
Int16 ItemAt(const Engine& engine, Int16 item, Int16 room, bool exactWords);

// Flags, the counter and the variables.
Int16 FlagSet(const Engine& engine, Int16 flag, Int16 second, bool exactWords);
Int16 FlagClear(const Engine& engine, Int16 flag, Int16 second, bool exactWords);
Int16 CounterAtMost(const Engine& engine, Int16 number, Int16 second, bool exactWords);
Int16 CounterAbove(const Engine& engine, Int16 number, Int16 second, bool exactWords);
Int16 CounterIs(const Engine& engine, Int16 number, Int16 second, bool exactWords);
Int16 VarsEqual(const Engine& engine, Int16 var, Int16 otherVar, bool exactWords);
Int16 VarAboveVar(const Engine& engine, Int16 var, Int16 otherVar, bool exactWords);
Int16 VarIs(const Engine& engine, Int16 var, Int16 value, bool exactWords);
Int16 VarAtLeast(const Engine& engine, Int16 var, Int16 value, bool exactWords);
Int16 VarZero(const Engine& engine, Int16 var, Int16 second, bool exactWords);

// Words and item attributes.
Int16 NounIs(const Engine& engine, Int16 noun, Int16 word, bool exactWords);
Int16 ItemNounIs(const Engine& engine, Int16 item, Int16 word, bool exactWords);
Int16 ItemHasAttr(const Engine& engine, Int16 item, Int16 bits, bool exactWords);

}  // namespace conditions
}  // namespace talework
