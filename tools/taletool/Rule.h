#pragma once
// One rule of the action table, decoded, and the coding between it and the table's integers.
//
// A rule record: header H (match length H DIV 16, command length (H AND 15) + 1), verb and
// noun as encoded values, the match area, condition words of two integers (bit 7 of the
// first integer set on the last word only), and the command area. An encoded value is one
// integer below 128, or an integer v of 128 to 255 followed by w standing for
// (v AND 127) * 256 OR w. A condition word's 15-bit value holds the opcode in its low five
// bits and the argument in the other ten; a two-argument condition takes a second word whose
// opcode bits the engine ignores (kept here, so that the bytes come back unchanged).

#include <optional>
#include <string>
#include <vector>

#include "world/World.h"

namespace talework::tool {

// Match item kinds, bits 6 and 7 of the item's integer.
enum class MatchKind { Skip = 0, Adverb = 1, Partp = 2, Prep = 3 };

struct MatchItem {
  MatchKind kind = MatchKind::Skip;
  int value = 0;  // 0 any, 1 none, else the word number (2 to 63)
  int noun2 = 0;  // participles only: the second noun required with it, 0 any
  bool operator==(const MatchItem&) const = default;
};

struct Condition {
  int opcode = 0;
  int arg = 0;           // 0 to 1023
  int arg2 = 0;          // two-argument conditions only
  int secondOpcode = 0;  // the ignored opcode bits of the second word, two-argument conditions only
  bool operator==(const Condition&) const = default;
};

struct CommandCall {
  int opcode = 0;         // 0 nothing, 1 to 51 and 128 up messages, 52 to 127 commands
  std::vector<int> args;  // encoded values, 0 to 32767
  bool operator==(const CommandCall&) const = default;
};

struct Rule {
  int verb = 0;
  int noun = 0;  // the chance of an automatic rule when the verb is 0
  std::vector<MatchItem> match;
  std::vector<Condition> conditions;
  std::vector<CommandCall> commands;
  bool operator==(const Rule&) const = default;
};

// How many arguments a condition and a command take.
int ConditionArguments(int opcode);
int CommandArguments(int opcode);

// One stretch of the action table as the engine's scan steps over it: from a rule's header
// to the integer before the next header. `rule` is empty when the bytes do not decode to a
// rule whose encoding gives them back exactly; `problem` then says why.
struct RuleSpan {
  std::size_t start = 0;
  std::size_t end = 0;  // one past the last integer
  std::optional<Rule> rule;
  std::string problem;
};

// Splits the whole table into spans, each decoded where it can be. A span that runs off
// the end of the table (no last-condition mark, a cut record) holds the rest of the table.
std::vector<RuleSpan> SplitActionTable(const std::vector<Int16>& table);

// The integers of a rule, or an error text when it cannot be encoded (a match area above
// 15 integers, a command area of 0 or above 16 integers, no condition, a value out of range).
struct Encoded {
  std::vector<Int16> bytes;
  std::string error;
};
Encoded EncodeRule(const Rule& rule);

// Appends an encoded value (0 to 32767) in its shortest form.
void AppendValue(std::vector<Int16>& out, int value);

}  // namespace talework::tool
