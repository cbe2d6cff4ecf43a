#pragma once
// Evaluating a rule's condition words. Each word is two integers a, b of the action table;
// its 15-bit value w = (a AND 127) * 256 OR b holds the opcode (w AND 31) and the argument
// (w DIV 32, 0 to 1023); bit 7 of a marks the word read last for the rule's last condition.
// Conditions with two arguments take a second word right after the first, whose opcode
// bits are ignored and whose bit 7 is the one that counts as the mark.
//
// The words are joined left to right into an accumulated value: by AND unless a Logic word
// (opcode 31) says OR or XOR, optionally negated, in groups, and with failure either at the
// first false value (the default) or deferred to the end.

#include <string>

#include "rules/ActionTableReader.h"

namespace talework {

struct Engine;

constexpr int kCombineAnd = 0;
constexpr int kCombineOr = 1;
constexpr int kCombineXor = 2;
constexpr int kNegateOnce = 3;
constexpr int kNegateAll = 4;
constexpr int kNegateNone = 5;
constexpr int kGroupStackSize = 6;

struct ConditionWord {
  int opcode = 0;
  ArgReadings arg;
  bool last = false;  // the last-condition mark (also set when the read ran off the table)
};

// Reads the next condition word at ScanPos + 1 and resolves its argument.
ConditionWord ReadConditionWord(Engine& engine);

// Evaluates the conditions of the current rule, ScanPos on the last integer of its match
// area. True: they pass, and ScanPos is on the last integer of the last condition word.
// False: they fail, and ScanPos is wherever evaluation stopped.
bool EvaluateConditions(Engine& engine);

// The generic name of noun n: its NounWords entry without the first and last characters,
// cut before the first "#" (",WEAPON," gives WEAPON).
std::string GenericName(const Engine& engine, int noun);
// Whether noun m is noun n or, with `exactWords` false, carries n's generic name: m's entry
// holds "," + the name + "#".
bool NounMatches(const Engine& engine, int m, int n, bool exactWords);

}  // namespace talework
