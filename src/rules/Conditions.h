#pragma once
// Evaluating a rule's condition words. Each word is two integers a, b of the action table;
// its 15-bit value w = (a AND 127) * 256 OR b holds the opcode (w AND 31) and the argument
// (w DIV 32, 0 to 1023); bit 7 of a marks the word read last for the rule's last condition.
// Conditions with two arguments take a second word right after the first, whose opcode
// bits are ignored and whose bit 7 is the one that counts as the mark.
//
// Each word's test is the one its opcode's row names (ConditionTable.h), given the arguments
// in the readings the row says. The results are joined left to right into an accumulated
// value: by AND unless a Logic word says OR or XOR, optionally negated, in groups, and with
// failure either at the first false value (the default) or deferred to the end.

#include "world/World.h"

namespace talework {

struct Engine;

struct ConditionWord {
  int opcode = 0;
  Int16 arg = 0;      // as stored: the evaluation reads it as its opcode's row says
  bool last = false;  // the last-condition mark (also set when the read ran off the table)
};

// Reads the next condition word at ScanPos + 1.
ConditionWord ReadConditionWord(Engine& engine);

// Evaluates the conditions of the current rule, ScanPos on the last integer of its match
// area. True: they pass, and ScanPos is on the last integer of the last condition word.
// False: they fail, and ScanPos is wherever evaluation stopped.
bool EvaluateConditions(Engine& engine);

}  // namespace talework
