// The rule blocks of the source: a header line (`rule VERB NOUN`, `auto CHANCE` or
// `continuation`), then match lines, `if` lines and `do` lines in that order, then `end`.
// Each line counts the fewest action-table integers it takes (a rule's header, verb, noun
// and first condition word 5, with Always standing in when there is no `if` line; a further
// condition 2, a match item 1, a command 1), so that a source with more rules than the
// table holds stops at the first that cannot fit, not after a million.

#include <unordered_set>

#include "taletool/ParserImpl.h"

namespace talework::tool {
namespace detail {

void Parser::OpenRule(const Tokens& t, RuleDecl::Form form) {
  RuleDecl rule;
  rule.form = form;
  rule.pos = At(t[0]);
  switch (form) {
    case RuleDecl::Form::Verb:
      if (!Expect(t, 3, "rule VERB NOUN")) return;
      rule.verb = MakeRef(t[1]);
      rule.noun = MakeRef(t[2]);
      break;
    case RuleDecl::Form::Auto:
      if (!Expect(t, 2, "auto CHANCE")) return;
      rule.noun = MakeRef(t[1]);
      break;
    case RuleDecl::Form::Continuation:
      if (!Expect(t, 1, "continuation")) return;
      break;
  }
  if (!ActionIntegers(rule.pos, 5)) return;
  rule_ = std::move(rule);
  part_ = RulePart::Match;
}

// Needs an open rule. A rule without `end` is reported but still appended, so `p_.actions` keeps
// source order. RuleLine passes a `pos` that lies inside `*rule_`, so it must be used before the
// reset.
void Parser::CloseRule(const SourcePos& pos, bool ended) {
  if (!ended) Error(pos, "this rule has no `end`");
  p_.actions.emplace_back(std::move(*rule_));
  rule_.reset();
}

void Parser::MatchLine(const Tokens& t, MatchKind kind) {
  if (part_ != RulePart::Match) {
    Error(At(t[0]), "match lines (prep, partp, adverb, skip) come before the rule's `if` and `do` lines");
    return;
  }
  RuleDecl& rule = *rule_;
  if (kind == MatchKind::Partp) {
    if (Expect(t, 3, "partp PARTICIPLE SECOND-NOUN") && ActionIntegers(At(t[0]), 2))
      rule.match.push_back({kind, MakeRef(t[1]), MakeRef(t[2])});
    return;
  }
  if (t.size() < 2) Error(At(t[0]), "`" + t[0].text + "` needs at least one value");
  if (!ActionIntegers(At(t[0]), t.size() - 1)) return;
  for (std::size_t i = 1; i < t.size(); ++i) rule.match.push_back({kind, MakeRef(t[i]), Ref{}});
}

void Parser::OperationLine(const Tokens& t, RulePart part) {
  std::vector<OpDecl>& list = part == RulePart::Conditions ? rule_->conditions : rule_->commands;
  if (part_ > part) {
    Error(At(t[0]), "a rule's `if` lines come before its `do` lines");
    return;
  }
  part_ = part;
  if (t.size() < 2 || t[1].type != Token::Type::Word) {
    Error(At(t[0]), "`" + t[0].text + "` needs a " +
                        (part == RulePart::Conditions ? "condition" : "command") + " name after it");
    return;
  }
  const std::size_t integers = part == RulePart::Commands ? 1 : list.empty() ? 0 : 2;
  if (!ActionIntegers(At(t[0]), integers)) return;
  OpDecl decl{t[1].text, At(t[1]), {}, Ref{}};
  std::size_t end = t.size();
  if (part == RulePart::Conditions && t.size() >= 4 && t[t.size() - 2].text == "second") {
    decl.second = MakeRef(t.back());
    end -= 2;
  }
  decl.args.reserve(end - 2);
  for (std::size_t i = 2; i < end; ++i) decl.args.push_back(MakeRef(t[i]));
  list.push_back(std::move(decl));
}

void Parser::RuleLine(const Tokens& t) {
  static const std::unordered_set<std::string_view> kStatements = {
      "include",         "flag",         "var",       "verb",         "noun",         "prep",
      "adverb",          "substitution", "message",   "room",         "item",         "objectpicture",
      "spare",           "bytes",        "rule",      "auto",         "continuation", "AdventureTitle",
      "DatabaseVersion", "MaxCarry",     "StartRoom", "TreasureRoom", "Unused14",     "Unused15",
      "Unused17"};
  const std::string& keyword = t[0].text;
  if (keyword == "end") {
    if (Expect(t, 1, "end")) CloseRule(rule_->pos, true);
  } else if (keyword == "prep") {
    MatchLine(t, MatchKind::Prep);
  } else if (keyword == "partp") {
    MatchLine(t, MatchKind::Partp);
  } else if (keyword == "adverb") {
    MatchLine(t, MatchKind::Adverb);
  } else if (keyword == "skip") {
    MatchLine(t, MatchKind::Skip);
  } else if (keyword == "if") {
    OperationLine(t, RulePart::Conditions);
  } else if (keyword == "do") {
    OperationLine(t, RulePart::Commands);
  } else if (kStatements.contains(keyword)) {
    CloseRule(rule_->pos, false);
    Statement(t);
  } else {
    Error(At(t[0]), "expected prep, partp, adverb, skip, if, do or end in a rule, found `" + keyword + "`");
  }
}

}  // namespace detail

// Names that a source may not declare because they have a meaning where a word is expected.
// Prepositions and adverbs reserve only `any` and `none`; the other spaces reserve five more.
bool IsReservedName(Space space, std::string_view name) {
  if (name == "any" || name == "none") return true;
  if (space == Space::Prep || space == Space::Adverb) return false;
  return name == "noun" || name == "noun2" || name == "with" || name == "carried" || name == "nowhere";
}

std::string TextProblem(std::string_view text) {
  if (text.size() > kMaxTextLength) {
    return "this text has " + std::to_string(text.size()) + " characters, a database text holds at most 255";
  }
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == 26)
      return "a text cannot hold a line end or the end-of-file character (26)";
  }
  // The database keeps a double quote only in a text written without quotes, which runs to
  // the next comma and loses the blanks around it.
  if (text.find('"') != std::string_view::npos) {
    // A quote was found, so the text is not empty and `front` and `back` are valid.
    if (text.find(',') != std::string_view::npos || text.front() == '"' || text.front() == ' ' ||
        text.front() == '\t' || text.back() == ' ' || text.back() == '\t') {
      return "a text with a double quote in it is stored without quotes, so it cannot hold a comma, "
             "begin with a double quote or begin or end with a blank; write ` (backquote) instead, "
             "which the engine shows as a double quote";
    }
  }
  return "";
}

}  // namespace talework::tool
