#include "commands/Dispatch.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "rules/ActionTableReader.h"
#include "rules/RulesFixture.h"

namespace talework {
namespace {

using test::Cmd;
using test::Cond;
using test::Msg;
using test::Rule;
using test::RulesFixture;
using test::Values;

constexpr int kGo = 1;
constexpr int kTake = 2;

TEST(DispatchTest, MessagesAndTheEmptyCommand) {
  RulesFixture f;
  f.Load({Rule{.verb = kGo, .commands = {Values({0})}},
          Rule{.verb = kTake, .commands = {Msg(5), Values({130}), Values({200}), Msg(0)}}});
  f.Scan(kGo);
  EXPECT_TRUE(f.t->scan.CommandDone) << "opcode 0 does nothing, but the rule ran";
  EXPECT_EQ(f.state().Flag(kFailedFlag), kFalse);
  // 130, stored as 128 130, prints message 54; 200 names message 124, beyond the last: nothing.
  f.Scan(kTake);
  EXPECT_EQ(f.Output(), "m5 m54\n") << "Msg(0) is opcode 0";
}

TEST(DispatchTest, FetchArgReadings) {
  RulesFixture f;
  f.LoadIntegers({131, 230, 131, 231, 131, 229, 5});
  Engine& e = f.t.engine();
  f.state().SetVar(kNounItemVar, 12);
  f.state().SetVar(kNoun2ItemVar, 13);
  f.state().SetVar(kWithItemVar, 9);
  f.state().SetVar(kWithIndexVar, 2);
  f.command().Noun = 40;
  f.command().Noun2 = 41;
  f.command().Withlist[2] = 33;
  struct Expected {
    Int16 raw, item, word;
  };
  const Expected expected[] = {{998, 12, 40}, {999, 13, 41}, {997, 9, 33}, {5, 5, 5}};
  e.scan.ScanPos = -1;
  for (const Expected& x : expected) {
    const ArgReadings readings = FetchArg(e);
    EXPECT_EQ(readings.raw, x.raw);
    EXPECT_EQ(readings.item, x.item) << x.raw;
    EXPECT_EQ(readings.word, x.word) << x.raw;
  }
}

TEST(DispatchTest, CommandsReadingPastTheirAreaHaltTheGame) {
  struct Case {
    const char* name;
    test::Piece command;
    const char* output;
  };
  // The command runs; the check after it halts before the next one.
  const Case cases[] = {{"a handler fetches beyond the area", Cmd("SetVar", 5, 20), ""},
                        {"a two-integer opcode in a one-integer area", Values({130}), "m54\n"}};
  for (const Case& c : cases) {
    RulesFixture f;
    f.Load({Rule{.verb = kGo, .commands = {Values({0})}},
            Rule{.verb = kTake, .commands = {c.command, Msg(1)}, .header = 0}});
    f.Scan(kTake);
    EXPECT_EQ(f.t->outcome, Outcome::Halt) << c.name;
    EXPECT_EQ(f.t->haltReason,
              "The game cannot go on: the commands of a rule read past the end of its command area (rule 1, "
              "header at "
              "index 6).")
        << c.name;
    EXPECT_EQ(f.Output(), c.output) << c.name << ": nothing more runs, no reply";
  }
}

TEST(DispatchTest, AnEndOfRuleExitSkipsTheRestAndTheOverrunCheck) {
  // GetItem refuses at the carrying limit: the rule ends at once, though its header claims
  // a command area of one integer.
  RulesFixture f;
  f.Load({Rule{.verb = kTake, .commands = {Cmd("GetItem", 2), Msg(1)}, .header = 0}});
  f.state().SetVar(kMaxCarryVar, 1);
  f.Scan(kTake);
  EXPECT_EQ(f.t->outcome, Outcome::Running);
  EXPECT_EQ(f.Output(), "I've too much to carry. Try -TAKE INVENTORY-\n");
}

TEST(DispatchTest, RestartScanDropsTheRestOfTheRuleAndStartsAgain) {
  RulesFixture f;
  f.Load({
      Rule{.verb = 0, .noun = 100, .commands = {Msg(9)}},  // passed over by the command scan
      Rule{.verb = kTake,
           .conditions = {Cond("VarZero", 48)},
           .commands = {Cmd("SaveCommand"), Cmd("RestartScan"), Msg(1)}},
      Rule{.verb = kTake, .commands = {Msg(2)}},
  });
  f.Scan(kTake);
  EXPECT_EQ(f.Output(), "m2\n");
  EXPECT_EQ(f.state().Flag(kRuleFailedFlag), kTrue) << "the first rule failed on the second pass";
}

TEST(DispatchTest, AScanThatNeverEndsIsCutOff) {
  // Each rule restarts the scan. A short one reaches the limit of rules; one whose conditions
  // fill the table the limit of integers, long before; one that prints much the limit of
  // bytes printed; one that shows pictures the limit of commands reaching files or pictures.
  struct Case {
    int conditions;
    std::vector<test::Piece> commands;
    const char* reason;
  };
  const std::vector<test::Piece> printing(15, Msg(1));
  const Case cases[] = {
      {1, {}, "read a hundred thousand rules"},
      {3000, {}, "read a million integers"},
      {1, printing, "printed a million bytes"},
      {1, {Cmd("ShowRoomPictures")}, "ran more than 64 commands that reach files or pictures"},
  };
  for (const Case& c : cases) {
    RulesFixture f;
    const std::vector<test::Piece> conditions(static_cast<std::size_t>(c.conditions), Cond("Always"));
    std::vector<test::Piece> commands = c.commands;
    commands.push_back(Cmd("RestartScan"));
    f.Load({Rule{.verb = kTake, .conditions = conditions, .commands = commands}});
    f.Scan(kTake);
    EXPECT_EQ(f.t->outcome, Outcome::Halt);
    EXPECT_EQ(f.t->haltReason,
              "The game cannot go on: the rule scan " + std::string(c.reason) +
                  " without ending, so the rules run in circles (rule 0, header at index 0).");
  }
}

// GO: BeginLoop; then a continuation rule that repeats while the counter is above 0.
std::vector<Rule> LoopRules(std::vector<test::Piece> body) {
  return {
      Rule{.verb = kGo, .commands = {Cmd("BeginLoop")}},
      Rule{.verb = 0, .noun = 0, .conditions = {Cond("CounterAbove", 0)}, .commands = body},
      Rule{.verb = 0, .noun = 0, .commands = {Msg(3)}},
      Rule{.verb = kTake, .commands = {Msg(4)}},
  };
}

TEST(DispatchTest, ALoopRepeatsItsContinuationRules) {
  RulesFixture f;
  f.Load(LoopRules({Msg(1), Cmd("DecCounter"), Cmd("EndLoop"), Msg(2)}));
  f.state().SetVar(kCounterVar, 3);
  f.Scan(kGo);
  EXPECT_EQ(f.Output(), "m1 m1 m1 m3\n");
  EXPECT_EQ(f.state().Var(kCounterVar), 0);
}

TEST(DispatchTest, EndLoopAfterBreakLoopGoesOn) {
  RulesFixture f;
  f.Load(LoopRules({Msg(1), Cmd("BreakLoop"), Cmd("EndLoop"), Msg(2)}));
  f.state().SetVar(kCounterVar, 3);
  f.Scan(kGo);
  EXPECT_EQ(f.Output(), "m1 m2 m3\n");
  EXPECT_EQ(f.t->scan.LoopDepth, 0);
}

TEST(DispatchTest, EndLoopWithoutALoopWritesTheErrorLine) {
  RulesFixture f;
  f.Load({Rule{.verb = kTake, .commands = {Values({0})}},
          Rule{.verb = kGo, .commands = {Cmd("EndLoop"), Msg(1)}}});
  f.Scan(kGo);
  EXPECT_EQ(f.Output(), "*** ERR *** NO 112 TO MATCH 113. CMD: 1\nm1\n");
}

TEST(DispatchTest, LoopStackLimits) {
  // Twelve nested loop starts keep the eleven innermost; the innermost loop still works, and
  // ExitLoop and a breaking EndLoop on an empty stack remove nothing.
  RulesFixture f;
  std::vector<Rule> rules = {Rule{.verb = kGo, .commands = {Cmd("BeginLoop")}}};
  for (int i = 0; i < 11; ++i) rules.push_back(Rule{.verb = 0, .noun = 0, .commands = {Cmd("BeginLoop")}});
  rules.push_back(Rule{.verb = 0,
                       .noun = 0,
                       .conditions = {Cond("CounterAbove", 0)},
                       .commands = {Msg(1), Cmd("DecCounter"), Cmd("EndLoop")}});
  rules.push_back(
      Rule{.verb = 0,
           .noun = 0,
           .commands = {Cmd("ResetLoops"), Cmd("ExitLoop"), Cmd("BreakLoop"), Cmd("EndLoop"), Msg(2)}});
  f.Load(rules);
  f.state().SetVar(kCounterVar, 2);
  f.Scan(kGo);
  EXPECT_EQ(f.Output(), "m1 m1 m2\n");
  EXPECT_EQ(f.t->scan.LoopDepth, 0);
}

}  // namespace
}  // namespace talework
