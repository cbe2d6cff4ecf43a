// The commands that steer the scan: rephrasing, continue and restart requests, the
// continuation switches, the reply suppressors and the saved command.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "rules/RulesFixture.h"

namespace talework {
namespace {

using test::Cmd;
using test::Msg;
using test::Piece;
using test::Rule;
using test::RulesFixture;

// These numbers are positions in the fixture's verb and noun lists, where entry 0 is the blank
// one.
constexpr int kGo = 1;
constexpr int kTake = 2;
constexpr int kLamp = 1;

// Rephrase takes effect in the middle of a scan. The second kTake rule no longer fits, so m9 never
// shows, and the kGo rule for the lamp is passed over because the noun is now 0, which leaves m3.
// With no later rule, the new command ends as not understood.
TEST(ScanCommandsTest, RephraseHandsTheCommandToTheRulesThatFollow) {
  struct Case {
    std::vector<Rule> later;
    const char* output;
  };
  const Case cases[] = {
      {{}, "m1 I didn't completely understand your commmand.\n"},
      {{Rule{.verb = kGo, .noun = kLamp, .commands = {Msg(2)}}, Rule{.verb = kGo, .commands = {Msg(3)}}},
       "m1 m3\n"},
  };
  for (const Case& c : cases) {
    RulesFixture f;
    std::vector<Rule> rules = {
        Rule{.verb = kTake, .match = {test::Partp(0, 0)}, .commands = {Cmd("Rephrase", kGo, 0), Msg(1)}},
        Rule{.verb = kTake, .commands = {Msg(9)}}};
    rules.insert(rules.end(), c.later.begin(), c.later.end());
    f.Load(rules);
    // The values are nonzero so that clearing them shows. Partp is also needed for the first rule
    // to match, since a participle item fails when no participle was typed.
    f.command().Prep = 4;
    f.command().Partp = 5;
    f.command().Noun2 = 2;
    f.command().Adverb = 6;
    f.state().SetVar(kWithSizeVar, 2);
    f.state().SetVar(kNounItemVar, 1);
    f.Scan(kTake, kLamp);
    EXPECT_EQ(f.Output(), c.output);
    const ParsedCommand& command = f.command();
    EXPECT_EQ(command.Verb, kGo);
    // If Rephrase left all five alone, the sum would be 1 + 4 + 5 + 2 + 6 = 18.
    EXPECT_EQ(command.Noun + command.Prep + command.Partp + command.Noun2 + command.Adverb, 0);
    EXPECT_EQ(f.state().Var(kWithSizeVar), 0);
    EXPECT_EQ(f.state().Var(kNounItemVar), 1) << "the nouns' items stay";
  }
}

// The second rule prints m2, which tells whether the scan went on after the first. A missing m1
// tells that the restart dropped the rest of the first rule's commands.
TEST(ScanCommandsTest, RequestsAndReplies) {
  struct Case {
    const char* name;
    std::vector<Piece> commands;
    const char* output;
  };
  const Case cases[] = {
      {"continue: the next rule runs", {Cmd("ContinueScan"), Msg(1)}, "m1 m2\n"},
      // The scan ends after the rule, but ContinueScan has reset the replies' flags.
      {"a cancelled continue",
       {Cmd("ContinueScan"), Cmd("CancelScanRequest"), Msg(1)},
       "m1 I didn't completely understand your commmand.\n"},
      {"a cancelled continue, understood",
       {Cmd("ContinueScan"), Cmd("CancelScanRequest"), Cmd("MarkUnderstood"), Cmd("MarkDone"), Msg(1)},
       "m1\n"},
      {"a restart, the rest dropped", {Cmd("RestartScan"), Msg(1)}, "m2\n"},
      {"a restart happens before a cancel can run",
       {Cmd("RestartScan"), Cmd("CancelScanRequest"), Msg(1)},
       "m2\n"},
  };
  for (const Case& c : cases) {
    RulesFixture f;
    // The first rule runs once: on a second pass variable 48 holds the verb.
    std::vector<Piece> commands = {Cmd("SaveCommand")};
    // SaveCommand has to stay in front. RestartScan drops whatever follows it, so a later save
    // would not run, variable 48 would stay 0 and the first rule would match again on every pass.
    commands.insert(commands.end(), c.commands.begin(), c.commands.end());
    f.Load({Rule{.verb = kTake, .conditions = {test::Cond("VarZero", 48)}, .commands = commands},
            Rule{.verb = kTake, .commands = {Msg(2)}}});
    f.Scan(kTake);
    EXPECT_EQ(f.Output(), c.output) << c.name;
  }
}

TEST(ScanCommandsTest, MarkUnderstoodAndMarkDoneSuppressTheReplies) {
  // After ContinueScan no later rule matches, so the replies depend on the marks alone.
  struct Case {
    std::vector<Piece> marks;
    const char* output;
  };
  // MarkUnderstood decides which of the two replies is given, and MarkDone silences only the
  // second. Alone, MarkDone therefore changes nothing; it takes both marks to get no reply.
  const Case cases[] = {
      {{}, "I didn't completely understand your commmand.\n"},
      {{Cmd("MarkDone")}, "I didn't completely understand your commmand.\n"},
      {{Cmd("MarkUnderstood")}, "I can't do that yet.\n"},
      {{Cmd("MarkUnderstood"), Cmd("MarkDone")}, ""},
  };
  for (const Case& c : cases) {
    RulesFixture f;
    // ContinueScan comes first because it resets the flags that the marks set; marks placed before
    // it would be lost.
    std::vector<Piece> commands = {Cmd("ContinueScan")};
    commands.insert(commands.end(), c.marks.begin(), c.marks.end());
    f.Load({Rule{.verb = kTake, .commands = commands}});
    f.Scan(kTake);
    EXPECT_EQ(f.Output(), c.output);
    // The failed flag goes with the replies: it is set whenever one of them was printed.
    EXPECT_EQ(f.state().Flag(kFailedFlag), c.output[0] == '\0' ? kFalse : kTrue);
  }
}

// The command changes twice within one scan. Rule 1 saves it and turns it into kGo, and rule 2
// restores it, so the kGo rule with m8 no longer fits. The last rule needs the verb, the lamp and
// a participle, so m3 shows that these came back.
TEST(ScanCommandsTest, SaveCommandRephraseAndRestoreCommand) {
  RulesFixture f;
  f.Load({
      Rule{.verb = kTake,
           .match = {test::Partp(0, 0)},
           .commands = {Cmd("SaveCommand"), Cmd("Rephrase", kGo, 0), Msg(1)}},
      Rule{.verb = kGo, .commands = {Cmd("RestoreCommand"), Msg(2)}},
      Rule{.verb = kGo, .commands = {Msg(8)}},
      Rule{.verb = kTake, .noun = kLamp, .match = {test::Partp(0, 0)}, .commands = {Msg(3)}},
  });
  f.command().Prep = 4;
  f.command().Adverb = 6;
  f.command().Partp = 5;
  f.command().Noun2 = 2;
  f.Scan(kTake, kLamp);
  EXPECT_EQ(f.Output(), "m1 m2 m3\n");
  const ParsedCommand& c = f.command();
  EXPECT_EQ(c.Verb, kTake);
  EXPECT_EQ(c.Noun, kLamp);
  EXPECT_EQ(c.Prep, 4);
  EXPECT_EQ(c.Adverb, 6);
  EXPECT_EQ(c.Partp, 5);
  EXPECT_EQ(c.Noun2, 2);
  const GameState& s = f.state();
  // Each variable supplies one decimal digit, read from the right: verb 2, noun 1, preposition 4,
  // adverb 6 and participle 5 in variables 48 to 52 give 56412.
  EXPECT_EQ(s.Var(48) * 1 + s.Var(49) * 10 + s.Var(50) * 100 + s.Var(51) * 1000 + s.Var(52) * 10000, 56412);
  EXPECT_EQ(s.Var(53), 2);
}

}  // namespace
}  // namespace talework
