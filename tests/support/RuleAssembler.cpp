/*
 * Translates readable rules into the integers of an action table. The small builders each return a
 * Piece of finished integers, looking up opcodes by name and checking argument counts; Assemble
 * then joins the pieces as header, verb, noun, match area, conditions and commands. The area
 * lengths count integers, not pieces, so they can only be taken once everything is encoded.
 * Whatever cannot be encoded ends in Refuse, which throws.
 */
#include "support/RuleAssembler.h"

#include <stdexcept>
#include <string>

#include "commands/CommandTable.h"
#include "rules/ConditionTable.h"

namespace talework::test {
namespace {

[[noreturn]] void Refuse(std::string_view what, std::string_view name) {
  throw std::invalid_argument(std::string(what) + ": " + std::string(name));
}

int KnownConditionOpcode(std::string_view name) {
  const int opcode = ConditionOpcode(name);
  if (opcode < 0) Refuse("no condition named", name);
  return opcode;
}

int KnownCommandOpcode(std::string_view name) {
  const int opcode = CommandOpcode(name);
  if (opcode < 0) Refuse("no command named", name);
  return opcode;
}

// One condition word: w = argument * 32 + opcode, stored high byte first.
void AddWord(std::vector<int>& out, int opcode, int argument) {
  // The limit keeps a word within 15 bits: 1023 * 32 + 31 is 32767, whose high byte is 127. That
  // leaves bit 128 of the high byte free for the mark Assemble sets on the last condition.
  if (argument < 0 || argument > 1023) Refuse("condition argument out of range", std::to_string(argument));
  const int w = argument * 32 + opcode;
  out.push_back(w >> 8);
  out.push_back(w & 255);
}

int Length(const std::vector<Piece>& pieces) {
  int length = 0;
  for (const Piece& piece : pieces) length += static_cast<int>(piece.values.size());
  return length;
}

void Append(std::vector<int>& out, const std::vector<Piece>& pieces) {
  for (const Piece& piece : pieces) out.insert(out.end(), piece.values.begin(), piece.values.end());
}

}  // namespace

void Encode(std::vector<int>& out, int value) {
  if (value < 0 || value > 32767) Refuse("value out of range", std::to_string(value));
  if (value < 128) {
    out.push_back(value);
  } else {
    // The largest value, 32767, becomes 255, 255, so the mark and the seven high bits just fit in
    // the first integer.
    out.push_back(128 | (value >> 8));
    out.push_back(value & 255);
  }
}

Piece Prep(int value) {
  // The top two bits give the kind of match item and the low six its value: Prep(3) is 195,
  // Adverb(2) is 66 and Filler(2) is 2.
  return Piece{{192 | value}};
}

Piece Partp(int value, int noun2) {
  Piece piece{{128 | value}};
  Encode(piece.values, noun2);
  return piece;
}

Piece Adverb(int value) {
  return Piece{{64 | value}};
}

Piece Filler(int value) {
  return Piece{{value & 63}};
}

Piece ConditionWords(std::string_view name, const std::vector<int>& arguments) {
  const int opcode = KnownConditionOpcode(name);
  const int count = Condition(opcode).arguments;
  if (static_cast<int>(arguments.size()) != count) Refuse("wrong argument count for condition", name);
  Piece piece;
  // A condition without arguments still takes one word, with argument 0. A second argument travels
  // in a word of its own under opcode 0.
  AddWord(piece.values, opcode, count > 0 ? arguments[0] : 0);
  if (count == 2) AddWord(piece.values, 0, arguments[1]);
  return piece;
}

Piece Logic(std::string_view name) {
  const int value = LogicValue(name);
  if (value < 0) Refuse("no Logic word named", name);
  return Cond("Logic", value);
}

Piece CommandValues(std::string_view name, const std::vector<int>& arguments) {
  const int opcode = KnownCommandOpcode(name);
  if (static_cast<int>(arguments.size()) != Command(opcode).arguments) {
    Refuse("wrong argument count for command", name);
  }
  Piece piece;
  Encode(piece.values, opcode);
  for (int argument : arguments) Encode(piece.values, argument);
  return piece;
}

Piece Msg(int number) {
  Piece piece;
  // Numbers from kFirstCommandCode on would read as command opcodes, so those messages are shifted
  // up by the offset.
  Encode(piece.values, number < kFirstCommandCode ? number : number + kHighMessageOffset);
  return piece;
}

Piece Values(const std::vector<int>& values) {
  Piece piece;
  for (int value : values) Encode(piece.values, value);
  return piece;
}

std::vector<int> Assemble(const Rule& rule) {
  const std::vector<Piece> commands = rule.commands.empty() ? std::vector<Piece>{Values({0})} : rule.commands;
  const int matchLength = Length(rule.match);
  const int commandLength = Length(commands);
  // Both lengths share the header, 16 times the match length plus the command length less one, so
  // the limits of 15 and 16 give at most 255. A match of 3 and commands of 4 integers give 51.
  if (matchLength > 15) Refuse("match area longer than 15 integers", std::to_string(matchLength));
  if (commandLength > 16) Refuse("command area longer than 16 integers", std::to_string(commandLength));
  if (rule.conditions.empty()) Refuse("a rule needs a condition", "");

  std::vector<int> out;
  out.push_back(rule.header.value_or(matchLength * 16 + commandLength - 1));
  Encode(out, rule.verb);
  Encode(out, rule.noun);
  Append(out, rule.match);
  // Each condition word is two integers, so the last word's high byte lies two before the end of
  // the conditions. This must be worked out before they are appended: with 6 integers in place and
  // 4 to come, the index is 8.
  const std::size_t lastWord = out.size() + static_cast<std::size_t>(Length(rule.conditions)) - 2;
  Append(out, rule.conditions);
  out[lastWord] |= 128;
  Append(out, commands);
  return out;
}

std::vector<int> Assemble(const std::vector<Rule>& rules) {
  std::vector<int> out;
  for (const Rule& rule : rules) {
    // Rules follow one another in list order with nothing between them, so a continuation rule
    // must stand directly after the rule it continues.
    const std::vector<int> one = Assemble(rule);
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}

}  // namespace talework::test
