/*
 * Checks the rule index against the scan that reads the action table integer by integer. One test
 * walks a mixed table rule by rule and compares the stored begin and end of each rule with where
 * SkipRule stops when it may not use the index. The other runs the same commands in two fresh
 * fixtures, one with the index requested and one without, and compares a snapshot of the state
 * left behind. The index has to be requested before a scan builds it, and it holds for one table
 * only.
 */
#include "rules/RuleIndex.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "rules/RulesFixture.h"

namespace talework {
namespace {

using test::Cmd;
using test::Cond;
using test::Msg;
using test::Piece;
using test::Prep;
using test::Rule;
using test::RulesFixture;

// Automatic rules, then rules for several verbs with one- and two-integer verbs and nouns,
// match areas and conditions of different lengths.
std::vector<Rule> MixedRules() {
  // The order matters: the tests count ten rules, expect verb 300 at index 3, and reach verb 6
  // only at index 9, the last rule.
  return {
      Rule{.verb = 0, .noun = 100, .commands = {Msg(1)}},
      Rule{.verb = 0,
           .noun = 100,
           .conditions = {Cond("VarZero", 5), Cond("FlagClear", 3)},
           .commands = {Msg(2)}},
      Rule{.verb = 1, .noun = 200, .match = {Prep(2)}, .commands = {Msg(3)}},
      Rule{.verb = 300, .noun = 2, .conditions = {Cond("VarIs", 20, 3)}, .commands = {Msg(4)}},
      Rule{.verb = 2, .conditions = {Cond("FlagSet", 9)}, .commands = {Msg(5)}},
      Rule{.verb = 4, .commands = {Cmd("SetVar", 1, 2), Msg(6)}},
      Rule{.verb = 2, .noun = 1, .commands = {Msg(7)}},
      Rule{.verb = 0, .noun = 0, .commands = {Msg(8)}},
      Rule{.verb = 5, .commands = {Cmd("RestartScan")}},
      Rule{.verb = 6, .commands = {Msg(9)}},
  };
}

TEST(RuleIndexTest, HoldsWhereEachRuleBeginsAsTheScanPassesOverIt) {
  RulesFixture f;
  f.Load(MixedRules());
  Engine& e = f.t.engine();
  RuleIndex& index = e.ruleIndex;
  EXPECT_EQ(IndexedRule(index, e.db(), 0, true), -1) << "not asked for";
  RequestRuleIndex(index);
  EXPECT_EQ(IndexedRule(index, e.db(), 0, false), -1) << "built only when a scan may build it";
  EXPECT_EQ(IndexedRule(index, e.db(), 0, true), 0);
  ASSERT_EQ(index.count, 10);
  // The walk sets RuleStart by hand, as no scan is running.
  e.scan.RuleStart = 0;
  for (int rule = 0; rule < index.count; ++rule) {
    ASSERT_EQ(index.start[static_cast<std::size_t>(rule)], e.scan.RuleStart) << rule;
    EXPECT_EQ(IndexedRule(index, e.db(), e.scan.RuleStart, false), rule);
    // This is taken before SkipRule runs. It is the rule's last integer, not the one after it, so
    // the next rule begins at end + 1.
    const int passed = index.end[static_cast<std::size_t>(rule)];
    index.built = false;  // SkipRule reading the table
    SkipRule(e);
    // Must be set again before the next round, whose IndexedRule call passes false and so could
    // not build the index anew.
    index.built = true;
    EXPECT_EQ(e.scan.ScanPos, passed) << rule;
    e.scan.RuleStart = e.scan.ScanPos + 1;
  }
  EXPECT_EQ(index.verb[3], 300);
  EXPECT_EQ(IndexedRule(index, e.db(), 1, false), -1) << "no rule begins there";
  EXPECT_EQ(IndexedRule(index, e.db(), index.start[9], false), 9) << "found by a search";
  // A table one integer shorter counts as another table. The answer is -1 even though this call
  // would allow building.
  e.db().LastActionIndex = static_cast<Int16>(e.db().LastActionIndex - 1);
  EXPECT_EQ(IndexedRule(index, e.db(), 0, true), -1) << "built for another table";
}

// What a scan leaves behind, for comparing a scan with the index and one without.
struct ScanResult {
  std::string output;
  int scanPos, ruleNumber, ruleStart, verbRulesStart, verbRulesNumber;
  // The index passes over rules without reading them, yet these counts must come out as if it had
  // read them, since the rules guard depends on them.
  long rulesRead, integersRead;
  bool commandDone, notUnderstood;
  Int16 failed;
  std::string haltReason;
  bool operator==(const ScanResult&) const = default;
};

struct Command {
  int verb;
  int noun;
};

// Runs the commands one after another in one fixture, so what a scan remembers about where the
// verb rules start carries over to the next command, but never from the plain run to the indexed
// one.
ScanResult Scans(const std::vector<int>& table, const std::vector<Command>& commands, long maxRules,
                 bool indexed) {
  RulesFixture f;
  f.LoadIntegers(table);
  if (indexed) RequestRuleIndex(f.t->ruleIndex);
  f.t->settings.ScanGuards.Rules = maxRules;
  for (const Command& command : commands) {
    // Cleared before each command, so the flag in the result speaks for the last command alone.
    f.state().SetFlag(kFailedFlag, kFalse);
    f.Scan(command.verb, command.noun);
  }
  const ScanState& s = f.t->scan;
  return ScanResult{f.Output(),
                    s.ScanPos,
                    s.RuleNumber,
                    s.RuleStart,
                    f.t->game.verbRules.Start,
                    f.t->game.verbRules.Number,
                    s.RulesRead,
                    s.IntegersRead,
                    s.CommandDone,
                    s.NotUnderstood,
                    f.state().Flag(kFailedFlag),
                    f.t->haltReason};
}

TEST(RuleIndexTest, ScansCountAndAnswerTheSameWithAndWithoutTheIndex) {
  const std::vector<int> mixed = test::Assemble(MixedRules());
  // The last rule's conditions lack their mark: the search for it stops at the table's end.
  std::vector<int> unmarked =
      test::Assemble({Rule{.verb = 1, .commands = {Msg(1)}},
                      Rule{.verb = 2, .conditions = {Piece{{0, 0}}}, .commands = {Msg(2)}}});
  struct Case {
    const char* name;
    std::vector<int> table;
    std::vector<Command> commands;
    long maxRules = kMaxRulesPerScan;
  };
  // The guard case sets a limit of 4 while verb 6 has only the tenth rule, so the limit falls
  // among the rules of other verbs.
  const Case cases[] = {
      {"the last verb", mixed, {{6, 0}}},
      {"a two-integer verb, then the automatic pass", mixed, {{300, 2}, {0, 0}}},
      {"a verb no rule has", mixed, {{7, 0}, {7, 0}}},
      {"the first command before any automatic pass", mixed, {{2, 1}}},
      {"a noun that only a later rule takes", mixed, {{2, 1}, {4, 0}, {1, 200}}},
      {"a restart in command mode", mixed, {{5, 0}}},
      {"the rules guard, passing over other verbs' rules", mixed, {{6, 0}}, 4},
      {"a table whose last rule has no mark", unmarked, {{3, 0}, {2, 0}}},
  };
  for (const Case& c : cases) {
    const ScanResult plain = Scans(c.table, c.commands, c.maxRules, false);
    const ScanResult indexed = Scans(c.table, c.commands, c.maxRules, true);
    EXPECT_EQ(indexed, plain) << c.name << "\n" << plain.output << "\n" << indexed.output;
  }
}

}  // namespace
}  // namespace talework
