/*
 * Turns the integers of the action table into rules and rules back into integers. SplitActionTable
 * steps from record to record by the lengths in each header and the marked condition word, and
 * hands each record that fits in the table to DecodeSpan, which reads verb, noun, match area,
 * conditions and commands in that order. A rule that decodes is encoded again by EncodeRule and
 * kept only if the same integers come out, so a change to one direction has to be made in the
 * other as well. Failures travel as text, an empty string meaning success.
 */
#include "taletool/Rule.h"

#include "commands/CommandTable.h"
#include "rules/ConditionTable.h"

namespace talework::tool {
namespace {

constexpr int kLastConditionMark = 128;
// The header packs match length * 16 + command length - 1, so these two limits keep it at or below
// 15 * 16 + 15 = 255.
constexpr int kMaxMatchLength = 15;
constexpr int kMaxCommandLength = 16;
// The long form of a value has 7 + 8 bits, as bit 7 of its first integer only marks the form: 127
// * 256 + 255 = 32767.
constexpr int kMaxValue = 32767;
// At this limit a condition word is 1023 * 32 + 31 = 32767, whose first integer is 127, which
// leaves bit 7 free for the last-condition mark.
constexpr int kMaxConditionArg = 1023;

// Reads integers of one area of a rule; running past the area's end is recorded, not read.
class AreaReader {
 public:
  // Holds a reference, so the table must outlive the reader. Next checks only against end, which
  // must therefore not exceed the table's size.
  AreaReader(const std::vector<Int16>& table, std::size_t pos, std::size_t end)
      : table_(table), pos_(pos), end_(end) {}
  bool Exhausted() const { return pos_ >= end_; }
  std::size_t Pos() const { return pos_; }
  bool Overran() const { return overran_; }
  // Past the end it gives 0 and still moves on, so a caller can finish reading an item and ask
  // Overran once afterwards.
  int Next() {
    if (pos_ >= end_) {
      overran_ = true;
      ++pos_;
      return 0;
    }
    return table_[pos_++];
  }
  int Value() {
    // The first integer is read in a statement of its own because the operands of | have no fixed
    // order of evaluation. 129 followed by 44 gives 1 * 256 + 44 = 300.
    const int v = Next();
    return (v & 128) ? ((v & 127) << 8) | Next() : v;
  }

 private:
  const std::vector<Int16>& table_;
  std::size_t pos_;
  std::size_t end_;
  bool overran_ = false;
};

bool IsValue(int v) {
  return v >= 0 && v <= kMaxValue;
}

// The encoders of a rule's areas: each appends the area's integers, or gives the reason it
// cannot be encoded. Each area is sized once for its longest form, so that it is not grown
// value by value.
std::string EncodeMatch(const std::vector<MatchItem>& items, std::vector<Int16>& match) {
  match.reserve(3 * items.size());
  for (const MatchItem& item : items) {
    if (item.value < 0 || item.value > 63) return "a match item's word number must lie in 0 to 63";
    // Partp with word 5 becomes 2 * 64 + 5 = 133. The limit of 63 keeps the word number out of the
    // kind bits.
    match.push_back(static_cast<Int16>((static_cast<int>(item.kind) << 6) | item.value));
    if (item.kind == MatchKind::Partp) {
      if (!IsValue(item.noun2)) return "a second noun must lie in 0 to 32767";
      AppendValue(match, item.noun2);
    }
  }
  // The limit counts integers, not items: a participle with second noun 200 takes three, so five
  // of them fill the area.
  if (match.size() > kMaxMatchLength) {
    return "the match area takes " + std::to_string(match.size()) + " integers, at most 15 fit";
  }
  return "";
}

std::string EncodeConditions(const std::vector<Condition>& list, std::vector<Int16>& words) {
  // The marking at the end indexes words.size() - 2, which needs at least one word.
  if (list.empty()) return "a rule needs at least one condition";
  words.reserve(4 * list.size());
  const auto word = [&words](int opcode, int arg) {
    // Opcode 3 with argument 20 gives 20 * 32 + 3 = 643, stored as 2 and 131.
    const int w = (arg << 5) | opcode;
    words.push_back(static_cast<Int16>(w >> 8));
    words.push_back(static_cast<Int16>(w & 255));
  };
  for (const Condition& c : list) {
    if (c.opcode < 0 || c.opcode > 31 || c.secondOpcode < 0 || c.secondOpcode > 31)
      return "a condition opcode must lie in 0 to 31";
    if (c.arg < 0 || c.arg > kMaxConditionArg || c.arg2 < 0 || c.arg2 > kMaxConditionArg) {
      return "a condition's argument must lie in 0 to 1023";
    }
    word(c.opcode, c.arg);
    // The opcode alone decides whether a second word follows; arg2 and secondOpcode of a one-word
    // condition are checked for range but not stored.
    if (ConditionArguments(c.opcode) == 2) word(c.secondOpcode, c.arg2);
  }
  // The mark goes on the first integer of the last word, which for a two-argument condition is its
  // second word.
  words[words.size() - 2] = static_cast<Int16>(words[words.size() - 2] | kLastConditionMark);
  return "";
}

std::string EncodeCommands(const std::vector<CommandCall>& calls, std::vector<Int16>& commands) {
  std::size_t values = 0;
  for (const CommandCall& c : calls) values += 1 + c.args.size();
  commands.reserve(2 * values);
  for (const CommandCall& c : calls) {
    if (!IsValue(c.opcode)) return "an opcode must lie in 0 to 32767";
    AppendValue(commands, c.opcode);
    for (int arg : c.args) {
      if (!IsValue(arg)) return "a command argument must lie in 0 to 32767";
      AppendValue(commands, arg);
    }
  }
  // The header stores the command length less one, so it has no way to express an empty area.
  if (commands.empty()) return "a rule needs at least one command";
  if (commands.size() > kMaxCommandLength) {
    return "the commands take " + std::to_string(commands.size()) + " integers, at most 16 fit";
  }
  return "";
}

std::string CommandName(int opcode) {
  if (IsCommandOpcode(opcode)) return std::string(Command(opcode).name);
  return "a print-message opcode";
}

// The match area as items; an empty problem when it holds whole items only.
std::string DecodeMatch(AreaReader area, Rule& rule) {
  while (!area.Exhausted()) {
    const int v = area.Next();
    MatchItem item{static_cast<MatchKind>((v >> 6) & 3), v & 63, 0};
    if (item.kind == MatchKind::Partp) {
      item.noun2 = area.Value();
      // The loop is entered with an integer left, so only the second noun can overrun. The area
      // ends where the conditions start, which keeps a long noun from taking a condition's
      // integer.
      if (area.Overran())
        return "its match area ends inside a participle's second noun (the match length does not add up)";
    }
    rule.match.push_back(item);
  }
  return "";
}

// The condition words from `pos` up to and including the marked word at `marked`.
std::string DecodeConditions(const std::vector<Int16>& t, std::size_t pos, std::size_t marked, Rule& rule) {
  // The mask drops the last-condition mark, which would otherwise end up in the argument. Reading
  // t[at + 1] stays in range because only records that end within the table are decoded.
  const auto word = [&t](std::size_t at) { return ((t[at] & 127) << 8) | t[at + 1]; };
  while (pos <= marked) {
    Condition c;
    const int w = word(pos);
    c.opcode = w & 31;
    c.arg = w >> 5;
    if (ConditionArguments(c.opcode) == 2) {
      // The second word would otherwise be taken from the command area, which starts right after
      // the marked word.
      if (pos == marked) {
        return "the first word of its last condition (" + std::string(talework::Condition(c.opcode).name) +
               ", two words) carries the last-condition mark";
      }
      pos += 2;
      const int w2 = word(pos);
      c.arg2 = w2 >> 5;
      c.secondOpcode = w2 & 31;
    }
    rule.conditions.push_back(c);
    pos += 2;
  }
  return "";
}

std::string DecodeCommands(AreaReader area, std::size_t areaLength, Rule& rule) {
  while (!area.Exhausted()) {
    CommandCall c;
    c.opcode = area.Value();
    for (int i = 0; i < CommandArguments(c.opcode); ++i) c.args.push_back(area.Value());
    // Tested before the call is stored, so that one filled up with zeros from past the end is not
    // kept.
    if (area.Overran()) {
      return "its command area of " + std::to_string(areaLength) + " integers ends inside " +
             CommandName(c.opcode) + " (the command area overruns)";
    }
    rule.commands.push_back(std::move(c));
  }
  return "";
}

// Decodes the span [start, end) whose boundaries the scan's own stepping gave.
void DecodeSpan(const std::vector<Int16>& t, RuleSpan& span, std::size_t marked) {
  // The arithmetic below assumes integers of 0 to 255: a header of 300 would give a match length
  // of 18 here, while the scan, which masks it, stepped over 2.
  for (std::size_t i = span.start; i < span.end; ++i) {
    if (t[i] < 0 || t[i] > 255) {
      span.problem = "it holds the value " + std::to_string(t[i]) + " at index " + std::to_string(i) +
                     ", outside 0 to 255";
      return;
    }
  }
  const int header = t[span.start];
  Rule rule;
  AreaReader words(t, span.start + 1, span.end);
  rule.verb = words.Value();
  rule.noun = words.Value();
  const std::size_t matchStart = words.Pos();
  // A header of 35 means 35 / 16 = 2 match integers and (35 AND 15) + 1 = 4 command integers.
  const std::size_t conditionStart = matchStart + static_cast<std::size_t>(header / 16);
  std::string problem = DecodeMatch(AreaReader(t, matchStart, conditionStart), rule);
  if (problem.empty()) problem = DecodeConditions(t, conditionStart, marked, rule);
  if (problem.empty()) {
    const std::size_t commandLength = static_cast<std::size_t>((header & 15) + 1);
    problem = DecodeCommands(AreaReader(t, marked + 2, span.end), commandLength, rule);
  }
  if (problem.empty()) {
    const Encoded again = EncodeRule(rule);
    const std::vector<Int16> original(t.begin() + static_cast<long>(span.start),
                                      t.begin() + static_cast<long>(span.end));
    // The pair 128, 5 reads as 5, but AppendValue writes 5 as one integer, so such a record
    // decodes and yet does not come back unchanged.
    if (!again.error.empty() || again.bytes != original) {
      problem = "it stores a value in a longer form than it needs, which the source cannot show";
    }
  }
  if (problem.empty()) {
    span.rule = std::move(rule);
  } else {
    span.problem = problem;
  }
}

}  // namespace

// An opcode outside the table counts as taking no arguments, so the decoder reads it as a single
// word.
int ConditionArguments(int opcode) {
  return (opcode >= 0 && opcode < kConditionCount) ? talework::Condition(opcode).arguments : 0;
}

int CommandArguments(int opcode) {
  return IsCommandOpcode(opcode) ? Command(opcode).arguments : 0;
}

// Each span starts where the one before it ended, so the spans cover the table without gaps, and
// an undecodable record is still stepped over by its own lengths. An empty table gives no spans.
std::vector<RuleSpan> SplitActionTable(const std::vector<Int16>& t) {
  std::vector<RuleSpan> spans;
  std::size_t start = 0;
  while (start < t.size()) {
    RuleSpan span;
    span.start = start;
    // Step over the record as the scan does: header, verb, noun, match area, condition words
    // up to the marked one, command area.
    std::size_t p = start + 1;
    for (int i = 0; i < 2 && p < t.size(); ++i) p += (t[p] & 128) ? 2 : 1;
    // The mask keeps this step within 0 to 15 even for a negative or oversized header, which
    // DecodeSpan then reports.
    p += static_cast<std::size_t>((t[start] & 255) / 16);
    while (p < t.size() && (t[p] & kLastConditionMark) == 0) p += 2;
    const std::size_t end = p + 2 + static_cast<std::size_t>((t[start] & 15) + 1);
    if (p >= t.size()) {
      span.end = t.size();
      span.problem = "no condition word with the last-condition mark follows before the table ends";
    } else if (end > t.size()) {
      span.end = t.size();
      span.problem = "its command area runs past the end of the table";
    } else {
      span.end = end;
      DecodeSpan(t, span, p);
    }
    start = span.end;
    spans.push_back(std::move(span));
  }
  return spans;
}

// 300 becomes 128 | 1 = 129 and 300 & 255 = 44. The range is not checked here, so callers test it
// with IsValue first.
void AppendValue(std::vector<Int16>& out, int value) {
  if (value < 128) {
    out.push_back(static_cast<Int16>(value));
  } else {
    out.push_back(static_cast<Int16>(128 | (value >> 8)));
    out.push_back(static_cast<Int16>(value & 255));
  }
}

Encoded EncodeRule(const Rule& rule) {
  const auto fail = [](std::string error) { return Encoded{{}, std::move(error)}; };
  if (!IsValue(rule.verb) || !IsValue(rule.noun)) return fail("the verb and the noun must lie in 0 to 32767");
  std::vector<Int16> match;
  std::vector<Int16> conditions;
  std::vector<Int16> commands;
  std::string error = EncodeMatch(rule.match, match);
  if (error.empty()) error = EncodeConditions(rule.conditions, conditions);
  if (error.empty()) error = EncodeCommands(rule.commands, commands);
  if (!error.empty()) return fail(std::move(error));
  Encoded result;
  result.bytes.reserve(5 + match.size() + conditions.size() + commands.size());
  // The subtraction and the packing rely on EncodeMatch and EncodeCommands having enforced 0 to 15
  // and 1 to 16 integers.
  result.bytes.push_back(static_cast<Int16>(match.size() * 16 + commands.size() - 1));
  AppendValue(result.bytes, rule.verb);
  AppendValue(result.bytes, rule.noun);
  for (auto* area : {&match, &conditions, &commands})
    result.bytes.insert(result.bytes.end(), area->begin(), area->end());
  return result;
}

}  // namespace talework::tool
