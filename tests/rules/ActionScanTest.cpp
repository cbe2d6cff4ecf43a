/*
 * Runs small rule tables through the scan and checks the text printed, the flags left behind and
 * the random numbers drawn. The first tests fix the integer encoding of a record; the later ones
 * write rules as Rule values, which the assembler turns into the same integers. Scan(0) is the
 * automatic pass and a scan with a verb is the command pass. The two are linked by the remembered
 * place of the first verb rule, which the automatic pass records. Table-driven tests build a new
 * fixture for each case, so flags and output do not carry over.
 */
#include "rules/ActionScan.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "rules/ActionTableReader.h"
#include "rules/RulesFixture.h"

namespace talework {
namespace {

using test::Cmd;
using test::Cond;
using test::Filler;
using test::Msg;
using test::Prep;
using test::Rule;
using test::RulesFixture;

// Word numbers start at 1 because 0 has its own meaning in a rule: verb 0 marks an automatic or
// continuation rule, and noun 0 under a verb matches any noun.
constexpr int kGo = 1;
constexpr int kTake = 2;
constexpr int kLamp = 1;
constexpr int kKey = 2;

const char* const kNotUnderstood = "I didn't completely understand your commmand.\n";
const char* const kCannot = "I can't do that yet.\n";

TEST(ActionTableTest, EncodedValuesAndHeaders) {
  RulesFixture f;
  f.LoadIntegers({129, 44, 127});
  Engine& e = f.t.engine();
  // The scan position names the integer read last, so -1 makes the next read start at index 0. The
  // first value takes two integers: 129 has the 128 bit set, giving (129 - 128) * 256 + 44 = 300.
  // 127 stands alone.
  e.scan.ScanPos = -1;
  EXPECT_EQ(ReadValue(e), 300);
  EXPECT_EQ(ReadValue(e), 127);
  EXPECT_EQ(ReadValue(e), 0) << "past the end of the table";

  // Header 37: match length 2, command length 6.
  const std::vector<int> rule = test::Assemble(Rule{
      .verb = 1, .match = {Filler(), Filler()}, .commands = {Cmd("SetVar", 1, 2), Msg(1), Msg(2), Msg(3)}});
  // In the records of these tests the low five bits hold the command length less one, and the bits
  // above them half the match length: 37 = 1 * 32 + 5, so 2 and 6.
  ASSERT_EQ(rule[0], 37);
  f.LoadIntegers(rule);
  e.scan.RuleStart = 0;
  SkipRule(e);
  // Skipping stops on the last integer of the rule, not after it, so that the next read gets the
  // header of the following rule.
  EXPECT_EQ(e.scan.ScanPos, static_cast<int>(rule.size()) - 1);
}

TEST(ActionTableTest, TheAssemblerBuildsTheExampleRecord) {
  const Rule rule{
      .verb = 10, .noun = 20, .conditions = {Cond("Here", 998)}, .commands = {Cmd("GetItem", 998), Msg(12)}};
  // The condition word is operand * 32 + opcode: 998 * 32 + 2 = 31938, or 124 and 194 as two
  // bytes. The mark for the last condition adds 128 to the first, giving 252. The command operand
  // 998 is written as 131, 230 because (131 - 128) * 256 + 230 = 998.
  EXPECT_EQ(test::Assemble(rule), (std::vector<int>{3, 10, 20, 252, 194, 52, 131, 230, 12}));
  EXPECT_EQ(test::Assemble(Rule{.verb = 300, .match = {Prep(1), test::Partp(2, 300)}, .commands = {Msg(52)}}),
            (std::vector<int>{0x41, 129, 44, 0, 193, 130, 129, 44, 128, 0, 128, 128}));
  // A missing operand or an unknown name throws while the table is being built, so a mistake in a
  // test rule cannot pass as a rule that merely fails to match.
  EXPECT_THROW(Cmd("GetItem"), std::invalid_argument);
  EXPECT_THROW(Cond("NoSuchCondition"), std::invalid_argument);
}

TEST(ActionScanTest, TheExampleRecordTakesTheNounsItem) {
  RulesFixture f;
  f.LoadIntegers({3, 10, 20, 252, 194, 52, 131, 230, 12});
  // Operand 998 stands for the item in this variable, so both the condition and the command of the
  // record act on item 2.
  f.state().SetVar(kNounItemVar, 2);  // the key, here in room 7
  f.Scan(10, 20);
  EXPECT_EQ(f.Output(), "m12\n");
  EXPECT_TRUE(f.t->scan.CommandDone);
  EXPECT_EQ(f.state().Flag(kFailedFlag), kFalse);
}

// The rule-failed flag separates the two replies: it is set once a rule's words match but its
// conditions fail. The failed flag is set in all three cases, since no rule acted.
TEST(ActionScanTest, RepliesWhenNoRuleMatchesOrNoneCanAct) {
  struct Case {
    const char* name;
    int verb;
    int noun;
    const char* output;
    Int16 ruleFailed;
  };
  const Case cases[] = {
      {"no rule has the verb", kGo, 0, kNotUnderstood, kFalse},
      {"the noun differs", kTake, kKey, kNotUnderstood, kFalse},
      {"the words match, the conditions fail", kTake, kLamp, kCannot, kTrue},
  };
  for (const Case& c : cases) {
    RulesFixture f;
    f.Load({Rule{.verb = kTake, .noun = kLamp, .conditions = {Cond("Carried", 3)}, .commands = {Msg(1)}}});
    f.Scan(c.verb, c.noun);
    EXPECT_EQ(f.Output(), c.output) << c.name;
    EXPECT_EQ(f.state().Flag(kFailedFlag), kTrue) << c.name;
    EXPECT_EQ(f.state().Flag(kRuleFailedFlag), c.ruleFailed) << c.name;
  }
}

TEST(ActionScanTest, CommandModeRunsTheFirstPassingRuleOnly) {
  RulesFixture f;
  f.Load({
      Rule{.verb = kTake, .noun = kLamp, .conditions = {Cond("Carried", 3)}, .commands = {Msg(1)}},
      Rule{.verb = kTake, .noun = 0, .commands = {Msg(2)}},  // noun 0: any noun
      Rule{.verb = kTake, .noun = kLamp, .commands = {Msg(3)}},
  });
  // Rule 1 matches but fails, rule 2 acts and ends the scan, and rule 3 is not reached although it
  // would pass. The rule-failed flag stays set after the success, so it does not tell the outcome
  // of the command; the failed flag does.
  f.Scan(kTake, kLamp);
  EXPECT_EQ(f.Output(), "m2\n");
  EXPECT_EQ(f.state().Flag(kRuleFailedFlag), kTrue) << "the first rule failed";
  EXPECT_EQ(f.state().Flag(kFailedFlag), kFalse);
}

TEST(ActionScanTest, ChanceOfAutomaticRules) {
  // The draw is the integer part of fraction * 100, plus 1: 0.5 draws 51.
  struct Case {
    int chance;
    double fraction;
    bool runs;
  };
  // A rule runs when the draw is not above its chance. The fraction 0.5 draws 51, which passes at
  // 51 and fails at 50. The smallest draw is 1, so chance 0 cannot run, and 0.999 draws 100, which
  // chance 100 still admits.
  const Case cases[] = {
      {100, 0.999, true}, {0, 0.0, false}, {51, 0.5, true}, {50, 0.5, false}, {1, 0.0, true}};
  for (const Case& c : cases) {
    RulesFixture f;
    f.t.random().fractions = {c.fraction};
    // With verb 0 the noun field holds the chance in percent.
    f.Load({Rule{.verb = 0, .noun = c.chance, .commands = {Msg(1)}}});
    f.Scan(0);
    EXPECT_EQ(f.Output(), c.runs ? "m1\n" : "") << c.chance << " " << c.fraction;
  }
}

TEST(ActionScanTest, WhichRulesDrawFromTheRandomSource) {
  // A seeded game replays only if the draws are the same: every automatic rule outside
  // continuation draws, also at chance 0 and 100; verb rules and noun-0 continuation rules
  // never do; a verb-0 rule with a chance draws in command-mode continuation too.
  struct Case {
    const char* name;
    std::vector<Rule> rules;
    int verb;
    std::size_t draws;
  };
  const Case cases[] = {
      {"automatic rules",
       {Rule{.verb = 0, .noun = 100}, Rule{.verb = 0, .noun = 0}, Rule{.verb = 0, .noun = 50},
        Rule{.verb = kGo}, Rule{.verb = 0, .noun = 100}},
       0,
       3},
      {"automatic continuation",
       {Rule{.verb = 0, .noun = 100, .commands = {Cmd("BeginContinue")}}, Rule{.verb = 0, .noun = 0},
        Rule{.verb = 0, .noun = 100}},
       0,
       2},
      {"command mode",
       {Rule{.verb = kTake, .noun = kKey}, Rule{.verb = kGo}, Rule{.verb = 0, .noun = 100},
        Rule{.verb = kTake, .noun = kLamp, .commands = {Cmd("BeginContinue")}}, Rule{.verb = 0, .noun = 0},
        Rule{.verb = 0, .noun = 1}, Rule{.verb = kTake}},
       kTake,
       1},
  };
  for (const Case& c : cases) {
    RulesFixture f;
    f.t.random().fractions = {0.0};
    f.Load(c.rules);
    f.Scan(c.verb, kLamp);
    // The count covers draws made, not rules run. In the command-mode case the verb-0 rule placed
    // before the matching rule is passed over without a draw, and only the chance-1 rule inside
    // the continuation draws.
    EXPECT_EQ(f.t.random().next, c.draws) << c.name;
  }
}

TEST(ActionScanTest, AutomaticPassRunsEveryPassingRuleUntilTheFirstVerbRule) {
  RulesFixture f;
  f.Load({
      Rule{.verb = 0, .noun = 100, .commands = {Msg(1)}},
      Rule{.verb = 0, .noun = 100, .conditions = {Cond("Carried", 3)}, .commands = {Msg(2)}},
      Rule{.verb = 0, .noun = 0, .commands = {Msg(3)}},  // a continuation rule: never on its own
      Rule{.verb = 0, .noun = 100, .commands = {Msg(4)}}, Rule{.verb = kGo, .commands = {Msg(5)}},
      Rule{.verb = 0, .noun = 100, .commands = {Msg(6)}},  // after a verb rule: never reached
  });
  // A failed condition only skips its own rule, so rule 4 still runs. The messages of one pass
  // share a line.
  f.Scan(0);
  EXPECT_EQ(f.Output(), "m1 m4\n");
  EXPECT_EQ(f.state().Flag(kFailedFlag), kFalse) << "the automatic pass never replies";
}

TEST(ActionScanTest, TheFirstVerbRuleIsRememberedAndCommandScansStartThere) {
  RulesFixture f;
  f.Load({
      Rule{.verb = 0, .noun = 100, .commands = {Msg(1)}},
      Rule{.verb = 0, .noun = 100, .commands = {Msg(2)}},
      Rule{.verb = kGo, .commands = {Msg(3)}},
  });
  // The first two rules encode to the same length, so twice that length is the index of the third
  // rule's header.
  const int firstVerbRule =
      static_cast<int>(test::Assemble(Rule{.verb = 0, .noun = 100, .commands = {Msg(1)}}).size()) * 2;
  f.Scan(0);
  // Both fields describe the point just before the rule: the start is one below its header because
  // reading advances first, and the number is 1 because the rule has index 2, counted from 0.
  EXPECT_EQ(f.t->game.verbRules.Start, firstVerbRule - 1);
  EXPECT_EQ(f.t->game.verbRules.Number, 1);
  f.t->settings.DebugLevel = 2;  // the trace shows that the command scan reads rule 2 first
  f.Scan(kGo);
  EXPECT_EQ(f.Output(), "m1 m2 CMD: 2 11 P LGL: 0 =-1  DID m3\n");
}

TEST(ActionScanTest, ContinuationRulesInCommandMode) {
  RulesFixture f;
  f.t.random().fractions = {0.0};  // every chance test draws 1
  f.Load({
      Rule{.verb = kGo, .commands = {Cmd("BeginContinue"), Msg(1)}},
      Rule{.verb = 0, .noun = 0, .commands = {Msg(2)}},
      Rule{.verb = 0, .noun = 0, .conditions = {Cond("Carried", 3)}, .commands = {Msg(3)}},
      Rule{.verb = 0, .noun = 1, .commands = {Msg(4)}},  // a verb-0 rule with a chance: tested by chance
      Rule{.verb = 0, .noun = 0, .commands = {Msg(5), Cmd("EndContinue")}},
      Rule{.verb = 0, .noun = 0, .commands = {Msg(6)}},  // continuation ended: the scan is over
  });
  // BeginContinue lets the rest of its own rule run, hence m1. The third rule fails without ending
  // the continuation, and the fourth passes because a draw of 1 is within chance 1.
  f.Scan(kGo);
  EXPECT_EQ(f.Output(), "m1 m2 m4 m5\n");
}

TEST(ActionScanTest, ARuleWithAnotherVerbEndsContinuationAndTheCommandScan) {
  RulesFixture f;
  f.Load({
      Rule{.verb = kGo, .commands = {Cmd("BeginContinue"), Msg(1)}},
      Rule{.verb = kTake, .commands = {Msg(2)}},
      Rule{.verb = kGo, .commands = {Msg(3)}},
  });
  // Outside a continuation a rule with another verb is merely skipped. Inside one it stops
  // everything, so the last rule is not reached although its verb matches.
  f.Scan(kGo);
  EXPECT_EQ(f.Output(), "m1\n");
}

TEST(ActionScanTest, ContinuationInTheAutomaticPass) {
  // Only verb-0 noun-0 rules continue; a chance rule ends continuation and is then tested
  // as an automatic rule.
  RulesFixture f;
  // The third rule passes on its own chance but does not begin a new continuation, so the noun-0
  // rule after it is skipped.
  f.Load({
      Rule{.verb = 0, .noun = 100, .commands = {Cmd("BeginContinue"), Msg(1)}},
      Rule{.verb = 0, .noun = 0, .commands = {Msg(2)}},
      Rule{.verb = 0, .noun = 100, .commands = {Msg(3)}},
      Rule{.verb = 0, .noun = 0, .commands = {Msg(4)}},
  });
  f.Scan(0);
  EXPECT_EQ(f.Output(), "m1 m2 m3\n");
}

TEST(ActionScanTest, APrepositionListWithoutTheTypedOneIsNotUnderstood) {
  RulesFixture f;
  f.Load({Rule{.verb = kTake, .noun = kLamp, .match = {Prep(4), Prep(5)}, .commands = {Msg(1)}}});
  // The listed prepositions are alternatives and 6 is neither of them. A failed match list counts
  // as words that do not match, so the reply is not the one for failed conditions.
  f.command().Prep = 6;
  f.Scan(kTake, kLamp);
  EXPECT_EQ(f.Output(), kNotUnderstood);
}

}  // namespace
}  // namespace talework
