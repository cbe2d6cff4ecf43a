#pragma once
// Builds action-table integers from readable rules, for test fixtures and the sample game:
//
//   Rule{.verb = 10, .noun = 20,
//        .match = {Prep(3), Partp(2, 0)},
//        .conditions = {Cond("Here", 998)},
//        .commands = {Cmd("GetItem", 998), Msg(12)}}
//
// gives the header, the encoded verb and noun, the match items, the condition words with the
// last-condition mark on the last one, and the command area. Opcode names are those of the
// opcode rows (rules/ConditionTable.h, commands/CommandTable.h); a wrong name or argument
// count throws std::invalid_argument, so a fixture cannot silently build a different table
// from the one it shows.

#include <optional>
#include <string_view>
#include <vector>

namespace talework::test {

// Integers of one part of a rule, already encoded.
struct Piece {
  std::vector<int> values{};
};

// Appends `value` (0 to 32767) as an encoded value: one integer below 128, else two.
void Encode(std::vector<int>& out, int value);

// Match items: a preposition, a participle with the second noun it requires, an adverb
// (value 0 any, 1 none typed, else the word number), and an item of kind 0.
Piece Prep(int value);
Piece Partp(int value, int noun2);
Piece Adverb(int value);
Piece Filler(int value = 0);

// A condition by name with its arguments (0 to 1023): Cond("Carried", 5),
// Cond("VarIs", 20, 3). A two-argument condition becomes two condition words.
Piece ConditionWords(std::string_view name, const std::vector<int>& arguments);
template <class... Args>
Piece Cond(std::string_view name, Args... arguments) {
  return ConditionWords(name, {static_cast<int>(arguments)...});
}
// A Logic control word by the name of its argument: Logic("Or"), Logic("OpenGroup").
Piece Logic(std::string_view name);

// A command by name with its arguments: Cmd("GetItem", 998), Cmd("SetVar", 5, 20).
Piece CommandValues(std::string_view name, const std::vector<int>& arguments);
template <class... Args>
Piece Cmd(std::string_view name, Args... arguments) {
  return CommandValues(name, {static_cast<int>(arguments)...});
}
// Prints message `number`: opcode number for 0 to 51, its high message code from 52 on.
Piece Msg(int number);
// Encoded values taken as they are (an opcode and arguments, unchecked).
Piece Values(const std::vector<int>& values);

struct Rule {
  int verb = 0;
  int noun = 0;  // for verb 0: the chance in percent, 0 for a continuation rule
  std::vector<Piece> match{};
  std::vector<Piece> conditions = {Cond("Always")};
  std::vector<Piece> commands{};  // empty: the single opcode 0
  std::optional<int> header{};    // replaces the computed header (malformed tables)
};

// The integers of one rule, or of rules back to back.
std::vector<int> Assemble(const Rule& rule);
std::vector<int> Assemble(const std::vector<Rule>& rules);

}  // namespace talework::test
