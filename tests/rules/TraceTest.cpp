#include "rules/Trace.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "rules/RulesFixture.h"

namespace talework {
namespace {

using test::Cmd;
using test::Cond;
using test::Filler;
using test::Logic;
using test::Msg;
using test::Rule;
using test::RulesFixture;

// The screen shows the pieces with the printer's spacing: each piece gets one space after
// it and runs of blanks inside a piece show as one.
struct TraceFixture : RulesFixture {
  TraceFixture() { t->settings.DebugLevel = 2; }
};

TEST(TraceTest, Pieces) {
  EXPECT_EQ(RuleMatchedPiece(3, 58), "CMD: 3  57");
  EXPECT_EQ(RuleMatchedPiece(0, 0), "CMD: 0 -1");
}

TEST(TraceTest, TheExampleRecord) {
  TraceFixture f;
  f.LoadIntegers({3, 10, 20, 252, 194, 52, 131, 230, 12});
  f.state().SetVar(kNounItemVar, 2);  // the key, here
  f.Scan(10, 20);
  EXPECT_EQ(f.Output(), "CMD: 0 -1 P LGL: 2 =-1  DID ACT: 52 m12\n");
}

TEST(TraceTest, RuleTwelveAfterIndex87) {
  TraceFixture f;
  std::vector<Rule> rules;
  // Twelve rules for another verb, 88 integers in all: eight of 8 and four of 6.
  for (int i = 0; i < 12; ++i)
    rules.push_back(
        Rule{.verb = 3, .match = i < 8 ? std::vector{Filler(), Filler()} : std::vector<test::Piece>{}});
  rules.push_back(Rule{
      .verb = 2, .conditions = {Cond("Carried", 1), Cond("FlagSet", 3)}, .commands = {Cmd("DropItem", 1)}});
  ASSERT_EQ(test::Assemble(std::vector(rules.begin(), rules.end() - 1)).size(), 88U);
  f.Load(rules);
  f.state().SetFlag(3, kTrue);
  f.Scan(2);
  EXPECT_EQ(f.Output(), "CMD: 12 87 P LGL: 1 =-1 LGL: 8 =-1  DID ACT: 53\n");
}

TEST(TraceTest, FailingAndDeferredConditions) {
  struct Case {
    std::vector<test::Piece> conditions;
    const char* trace;
  };
  const Case cases[] = {
      {{Cond("Carried", 1), Cond("Carried", 2)}, "CMD: 0 -1 P LGL: 1 =-1 LGL: 1"},
      {{Cond("Always")}, "CMD: 0 -1 P LGL: 0 =-1  DID m1"},
      // A Logic word has no "=" piece, a group close has.
      {{Logic("OpenGroup"), Cond("Always"), Logic("CloseGroup")},
       "CMD: 0 -1 P LGL: 31 LGL: 0 =-1 LGL: 31 =-1  DID m1"},
      // Deferred failure: a second "=" at the end when the value is true, none when false.
      {{Logic("DeferFailure"), Cond("Always")}, "CMD: 0 -1 P LGL: 31 LGL: 0 =-1 =-1  DID m1"},
      {{Logic("DeferFailure"), Cond("Carried", 2)}, "CMD: 0 -1 P LGL: 31 LGL: 1 = 0"},
  };
  for (const Case& c : cases) {
    TraceFixture f;
    // A second rule for the verb shows that the scan goes on after a failing rule; its
    // command is a message, which adds no ACT piece.
    f.Load({Rule{.verb = 2, .conditions = c.conditions, .commands = {Msg(1)}},
            Rule{.verb = 2, .conditions = {Cond("Carried", 3)}}});
    f.Scan(2);
    std::string expected = c.trace;
    if (expected.find("DID") == std::string::npos) {
      // The second rule's header follows the first rule's last integer.
      const std::size_t first =
          test::Assemble(Rule{.verb = 2, .conditions = c.conditions, .commands = {Msg(1)}}).size();
      expected += " CMD: 1 " + std::to_string(first - 1) + " P LGL: 1 I can't do that yet.";
    }
    expected += "\n";
    EXPECT_EQ(f.Output(), expected);
  }
}

TEST(TraceTest, NothingForSkippedRules) {
  TraceFixture f;
  f.t.random().fractions = {0.99};
  f.Load({Rule{.verb = 0, .noun = 50, .commands = {Msg(1)}}, Rule{.verb = 3}, Rule{.verb = 2, .noun = 2}});
  f.Scan(0);
  f.Scan(2, 1);
  EXPECT_EQ(f.Output(), "I didn't completely understand your commmand.\n");
}

}  // namespace
}  // namespace talework
