// Action tables whose lengths do not add up: the scan reads the wrong integers, but never
// outside the table, and it always ends.

#include <gtest/gtest.h>

#include <random>

#include "engine/Engine.h"
#include "rules/RulesFixture.h"

namespace talework {
namespace {

using test::Msg;
using test::Rule;
using test::RulesFixture;

TEST(MalformedTableTest, LengthsThatRunOffTheEnd) {
  struct Case {
    const char* name;
    std::vector<int> actions;
  };
  std::vector<int> unmarked = test::Assemble(Rule{.verb = 2, .commands = {Msg(1)}});
  unmarked[3] &= 127;  // no last-condition mark
  const Case cases[] = {
      {"no last-condition mark", unmarked},
      {"a match area longer than the table", {0xF0, 2, 0, 128, 0, 1}},
      {"a command area longer than the table", {0x0F, 2, 0, 128, 0, 1}},
      {"a participle item cut by the area's end", {0x10, 2, 0, 0x80, 129, 0, 128, 0, 1}},
      {"a single integer", {2}},
  };
  for (const Case& c : cases) {
    for (int verb : {0, 2}) {
      RulesFixture f;
      f.LoadIntegers(c.actions);
      f.command().Partp = 3;
      f.Scan(verb);
      EXPECT_EQ(f.t->outcome, Outcome::Running) << c.name;
      EXPECT_LE(f.t->scan.ScanPos, kMaxActionIndex + 1) << c.name;
    }
  }
}

TEST(MalformedTableTest, AFullTableOfZeros) {
  RulesFixture f;
  f.LoadIntegers(std::vector<int>(kMaxActionIndex + 1, 0));
  f.Scan(0);
  f.Scan(2);
  EXPECT_EQ(f.Output(), "I didn't completely understand your commmand.\n");
}

TEST(MalformedTableTest, RandomTablesEndWithinTheTable) {
  // Random bytes as rules: every scan ends, the sanitizers watch the reads. Commands that
  // ask the player something end the input; a halt is a sound end too.
  std::mt19937 random(1234);
  for (int round = 0; round < 300; ++round) {
    RulesFixture f;
    std::vector<int> actions(1 + random() % 80);
    for (int& value : actions) value = static_cast<int>(random() % 256);
    f.LoadIntegers(actions);
    f.t.random().fractions = {0.0, 0.5, 0.99};
    for (int scan = 0; scan < 3 && f.t->outcome == Outcome::Running; ++scan) {
      f.command().Prep = static_cast<Int16>(random() % 4);
      f.command().Partp = static_cast<Int16>(random() % 4);
      f.command().Adverb = static_cast<Int16>(random() % 4);
      try {
        f.Scan(static_cast<int>(random() % 3), static_cast<int>(random() % 3));
      } catch (const InputEnded&) {
        break;
      }
    }
  }
}

}  // namespace
}  // namespace talework
