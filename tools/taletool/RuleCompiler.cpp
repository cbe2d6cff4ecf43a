// Resolving the rule blocks of a program into rules.

#include <algorithm>

#include "taletool/ResolverImpl.h"

namespace talework::tool::detail {
namespace {

// These match the ranges EncodeRule enforces, so that a value accepted here is not refused there.
constexpr long kMaxEncoded = 32767;
constexpr long kMaxConditionArg = 1023;

std::string Plural(std::size_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

}  // namespace

// Resolving goes on after an error, so that one run reports the problems of all parts of the rule.
// Values that failed are stored as 0, but such a rule is not handed out: the result is then empty.
std::optional<Rule> Resolver::CompileRule(const RuleDecl& decl) {
  Rule rule;
  bool ok = true;
  switch (decl.form) {
    case RuleDecl::Form::Verb: {
      const auto verb = Named(decl.verb, Space::Verb, 0, kMaxEncoded);
      // The range starts at 0 so that a verb numbered 0 gets the specific message below instead of
      // a plain range error.
      if (verb && *verb == 0) {
        Error(decl.verb.pos,
              "verb 0 marks automatic and continuation rules: write `auto CHANCE` or `continuation`");
      }
      const auto noun = Named(decl.noun, Space::Noun, 0, kMaxEncoded, {{"any", 0}});
      ok = verb && *verb != 0 && noun;
      rule.verb = static_cast<int>(verb.value_or(0));
      rule.noun = static_cast<int>(noun.value_or(0));
      break;
    }
    case RuleDecl::Form::Auto: {
      // The verb stays 0 and the noun's place carries the chance. A continuation leaves both at 0,
      // so a chance of 0 would make the two forms indistinguishable.
      const auto chance = Number(decl.noun, 1, kMaxEncoded, "the chance in percent");
      ok = chance.has_value();
      rule.noun = static_cast<int>(chance.value_or(0));
      break;
    }
    case RuleDecl::Form::Continuation:
      break;
  }
  rule.match.reserve(decl.match.size());
  // Leaves room for the Always condition that Conditions adds when the rule has no `if` lines.
  rule.conditions.reserve(std::max<std::size_t>(decl.conditions.size(), 1));
  rule.commands.reserve(decl.commands.size());
  // The call stands before the && so that it runs, and reports its errors, even when ok is already
  // false.
  ok = MatchItems(decl, rule) && ok;
  ok = Conditions(decl, rule) && ok;
  ok = Commands(decl, rule) && ok;
  if (!ok) return std::nullopt;
  // The lengths of the areas are not tested here; EncodeRule refuses a rule whose match area or
  // commands take too many integers.
  return rule;
}

bool Resolver::MatchItems(const RuleDecl& decl, Rule& rule) {
  bool ok = true;
  for (const MatchDecl& m : decl.match) {
    MatchItem item;
    item.kind = m.kind;
    std::optional<long> value;
    if (m.kind == MatchKind::Skip) {
      // Skipped items belong to no name space, so only a number is taken, within the six bits an
      // item has for it.
      value = Number(m.value, 0, 63, "a skipped match item");
    } else {
      // Participles are looked up among the prepositions: Partp and Prep share one name space and
      // differ only in the item's kind.
      const Space space = m.kind == MatchKind::Adverb ? Space::Adverb : Space::Prep;
      value = Named(m.value, space, 0, 63, {{"any", 0}, {"none", 1}});
      const auto& names = p_.names[static_cast<std::size_t>(space)];
      // A name whose number is 0 or 1 would turn into any or none once encoded. The words any and
      // none resolve to the same numbers, so the text itself is looked up among the names to tell
      // the cases apart.
      if (value && *value <= 1 && names.contains(m.value.text)) {
        Error(m.value.pos, "a rule cannot match " + std::string(SpaceName(space)) + " " +
                               std::to_string(*value) + ": in a match item 0 means any and 1 means none");
        // Emptying the value lets the shared check below mark the rule as failed.
        value.reset();
      }
    }
    if (m.kind == MatchKind::Partp) {
      // The second noun is stored as an encoded value of its own after the item, so it may go up
      // to 32767 and not just 63.
      const auto noun2 = Named(m.noun2, Space::Noun, 0, kMaxEncoded, {{"any", 0}});
      ok = noun2.has_value() && ok;
      item.noun2 = static_cast<int>(noun2.value_or(0));
    }
    ok = value.has_value() && ok;
    item.value = static_cast<int>(value.value_or(0));
    rule.match.push_back(item);
  }
  return ok;
}

bool Resolver::Conditions(const RuleDecl& decl, Rule& rule) {
  bool ok = true;
  for (const OpDecl& op : decl.conditions) {
    const int opcode = ConditionOpcode(op.name);
    if (opcode < 0) {
      // Print and Nothing are compared by name because Commands treats them apart from the opcodes
      // that CommandOpcode looks up.
      Error(op.pos, CommandOpcode(op.name) >= 0 || op.name == "Print" || op.name == "Nothing"
                        ? "`" + op.name + "` is a command: write it on a `do` line"
                        : "unknown condition `" + op.name + "`");
      ok = false;
      continue;
    }
    Condition c;
    c.opcode = opcode;
    const ConditionRow& row = talework::Condition(opcode);
    const int arguments = row.arguments;
    const auto& shape = row.args;
    if (arguments == 0 && op.args.size() <= 1) {
      // The argument bits of a condition without arguments are kept when written.
      if (!op.args.empty()) {
        // The value goes into the ten argument bits of the condition word, where DecodeConditions
        // finds it again; left out, the bits are 0.
        const auto bits = Number(op.args[0], 0, kMaxConditionArg, "the unused argument");
        ok = bits.has_value() && ok;
        c.arg = static_cast<int>(bits.value_or(0));
      }
    } else if (op.args.size() != static_cast<std::size_t>(arguments)) {
      Error(op.pos, op.name + " takes " + Plural(static_cast<std::size_t>(arguments), "argument") +
                        ", found " + std::to_string(op.args.size()));
      ok = false;
      continue;
    } else {
      for (int i = 0; i < arguments; ++i) {
        const auto value = Arg(op.args[static_cast<std::size_t>(i)], shape[static_cast<std::size_t>(i)], 0,
                               kMaxConditionArg);
        ok = value.has_value() && ok;
        (i == 0 ? c.arg : c.arg2) = static_cast<int>(value.value_or(0));
      }
    }
    if (op.second.present) {
      if (arguments != 2) {
        Error(op.second.pos, "`second` gives the second word's opcode bits of a two-word condition; " +
                                 op.name + " has one word");
        ok = false;
      } else {
        // The opcode takes the low five bits of a word, hence the limit of 31. Without `second`
        // the field keeps its 0.
        const auto bits = Number(op.second, 0, 31, "the second word's opcode");
        ok = bits.has_value() && ok;
        c.secondOpcode = static_cast<int>(bits.value_or(0));
      }
    }
    rule.conditions.push_back(c);
  }
  // A rule without `if` lines holds the single condition Always.
  if (decl.conditions.empty()) rule.conditions.push_back(Condition{});
  return ok;
}

// A wrong number of arguments ends the work before any is resolved, as values could not be matched
// to their places in the shape.
bool Resolver::CommandArgs(const OpDecl& op, int opcode, CommandCall& command) {
  const int arguments = CommandArguments(opcode);
  if (op.args.size() != static_cast<std::size_t>(arguments)) {
    Error(op.pos, op.name + " takes " + Plural(static_cast<std::size_t>(arguments), "argument") + ", found " +
                      std::to_string(op.args.size()));
    return false;
  }
  // Held as a copy because the loop replaces it.
  auto shape = Command(opcode).args;
  bool ok = true;
  command.args.reserve(static_cast<std::size_t>(arguments));
  for (int i = 0; i < arguments; ++i) {
    const auto value =
        Arg(op.args[static_cast<std::size_t>(i)], shape[static_cast<std::size_t>(i)], 0, kMaxEncoded);
    ok = value.has_value() && ok;
    command.args.push_back(static_cast<int>(value.value_or(0)));
    // The value of the first argument can decide how the later ones are read, so the shape is
    // fetched again before the second is resolved. The arguments must therefore be taken in order;
    // a first one that failed counts as 0 here.
    if (i == 0) shape = CommandShapes(opcode, static_cast<int>(value.value_or(0)));
  }
  return ok;
}

bool Resolver::Commands(const RuleDecl& decl, Rule& rule) {
  bool ok = true;
  for (const OpDecl& op : decl.commands) {
    CommandCall command;
    if (op.name == "Nothing" || op.name == "Print") {
      const std::size_t arguments = op.name == "Print" ? 1 : 0;
      if (op.args.size() != arguments) {
        Error(op.pos, op.name + " takes " + Plural(arguments, "argument") + ", found " +
                          std::to_string(op.args.size()));
        ok = false;
        continue;
      }
      if (arguments == 1) {
        // Print has no opcode of its own: the message code is stored as the opcode. A code of 0 or
        // one within the command range would thus do nothing or run a command, and is refused.
        const auto code = Arg(op.args[0], {ArgKind::Message, ArgReading::Raw}, 0, kMaxEncoded);
        if (code && *code == 0) {
          Error(op.args[0].pos, "message 0 cannot be printed by a rule: the opcode 0 does nothing");
        } else if (code && *code >= kFirstCommandOpcode && *code <= kLastCommandOpcode) {
          Error(op.args[0].pos,
                "the code " + std::to_string(*code) + " is a command: write the command's name");
        } else if (code) {
          command.opcode = static_cast<int>(*code);
          rule.commands.push_back(command);
          continue;
        }
        // Reached when the code did not resolve or was refused above; an accepted one has already
        // gone on to the next line.
        ok = false;
      } else {
        // A default CommandCall, opcode 0 without arguments, is what Nothing stands for.
        rule.commands.push_back(command);
      }
      continue;
    }
    const int opcode = CommandOpcode(op.name);
    if (opcode < 0) {
      Error(op.pos, ConditionOpcode(op.name) >= 0
                        ? "`" + op.name + "` is a condition: write it on an `if` line"
                        : "unknown command `" + op.name + "`");
      ok = false;
      continue;
    }
    command.opcode = opcode;
    ok = CommandArgs(op, opcode, command) && ok;
    rule.commands.push_back(std::move(command));
  }
  // Conditions fall back to Always, but commands have no default, and EncodeCommands refuses an
  // empty list.
  if (decl.commands.empty()) {
    Error(decl.pos, "a rule needs at least one `do` line (`do Nothing` does nothing)");
    ok = false;
  }
  return ok;
}

}  // namespace talework::tool::detail
