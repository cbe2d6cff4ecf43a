// The match test of prepositions, participles and adverbs, including the consequences of
// its steps that games rely on.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "rules/RulesFixture.h"

namespace talework {
namespace {

using test::Adverb;
using test::Filler;
using test::Partp;
using test::Piece;
using test::Prep;
using test::Rule;
using test::RulesFixture;

struct Typed {
  int prep = 0;
  int partp = 0;
  int noun2 = 0;
  int adverb = 0;
};

struct Case {
  const char* name;
  std::vector<Piece> match;
  Typed typed;
  bool matches;
};

TEST(MatchTest, Cases) {
  const Case cases[] = {
      {"no items: any preposition", {}, {.prep = 5}, true},
      {"no items: no participle allowed", {}, {.partp = 4, .noun2 = 2}, false},
      {"the typed preposition is listed", {Prep(4), Prep(5)}, {.prep = 5}, true},
      {"the typed preposition is not listed", {Prep(4), Prep(5)}, {.prep = 6}, false},
      {"preposition 1: none typed", {Prep(1)}, {}, true},
      {"preposition 1: one typed", {Prep(1)}, {.prep = 4}, false},
      {"preposition 0: any", {Prep(0)}, {.prep = 9}, true},
      {"a preposition list needs a preposition", {Prep(4), Partp(0, 0)}, {.partp = 2, .noun2 = 1}, false},
      {"preposition then participle", {Prep(4), Partp(0, 0)}, {.prep = 4, .partp = 2, .noun2 = 1}, true},
      {"participle 1: none typed", {Partp(1, 0)}, {}, true},
      {"participle 1: one typed", {Partp(1, 0)}, {.partp = 2, .noun2 = 1}, false},
      {"participle 0 and second noun 0: anything", {Partp(0, 0)}, {.partp = 3, .noun2 = 2}, true},
      {"the second noun must equal", {Partp(4, 2)}, {.partp = 4, .noun2 = 2}, true},
      {"a wrong second noun", {Partp(4, 2)}, {.partp = 4, .noun2 = 1}, false},
      {"the next participle item is tried", {Partp(4, 2), Partp(4, 1)}, {.partp = 4, .noun2 = 1}, true},
      {"another participle", {Partp(4, 0)}, {.partp = 5, .noun2 = 1}, false},
      {"a two-integer second noun", {Partp(4, 300)}, {.partp = 4, .noun2 = 300}, true},
      {"participle items need a participle", {Partp(4, 0)}, {}, false},
      // Without participle items the adverbs are never examined.
      {"adverbs alone are passed over", {Adverb(5)}, {.adverb = 6}, true},
      {"adverbs after a preposition too", {Prep(0), Adverb(5)}, {.adverb = 6}, true},
      // The item right after a matching second noun is not examined when it ends the area.
      {"the last item after a second noun",
       {Partp(0, 0), Adverb(5)},
       {.partp = 2, .noun2 = 1, .adverb = 6},
       true},
      {"adverbs after a participle",
       {Partp(0, 0), Adverb(5), Adverb(6)},
       {.partp = 2, .noun2 = 1, .adverb = 6},
       true},
      {"no adverb listed", {Partp(0, 0), Adverb(5), Adverb(6)}, {.partp = 2, .noun2 = 1, .adverb = 7}, false},
      {"adverb 1 after participle 1", {Partp(1, 0), Adverb(1)}, {}, true},
      {"adverb 1, one typed", {Partp(1, 0), Adverb(1)}, {.adverb = 5}, false},
      {"kind 0 items are passed over", {Filler(), Prep(4)}, {.prep = 7}, true},
  };
  for (const Case& c : cases) {
    RulesFixture f;
    f.Load({Rule{.verb = 2, .match = c.match, .commands = {test::Msg(1)}}});
    ParsedCommand& command = f.command();
    command.Prep = static_cast<Int16>(c.typed.prep);
    command.Partp = static_cast<Int16>(c.typed.partp);
    command.Noun2 = static_cast<Int16>(c.typed.noun2);
    command.Adverb = static_cast<Int16>(c.typed.adverb);
    f.Scan(2);
    EXPECT_EQ(f.Output(), c.matches ? "m1\n" : "I didn't completely understand your commmand.\n") << c.name;
  }
}

TEST(MatchTest, TheConditionsAreReadFromTheEndOfTheMatchArea) {
  // A participle 1 item leaves its second noun unread, and preposition items that follow a
  // matching one are never read: the scan still reads the conditions at the right place.
  RulesFixture f;
  f.Load({
      Rule{.verb = 2, .match = {Prep(0), Prep(4), Partp(1, 300)}, .conditions = {test::Cond("Carried", 3)}},
      Rule{.verb = 2,
           .match = {Prep(0), Prep(4), Partp(1, 300)},
           .conditions = {test::Cond("Carried", 1)},
           .commands = {test::Msg(2)}},
  });
  f.Scan(2);
  EXPECT_EQ(f.Output(), "m2\n");
}

}  // namespace
}  // namespace talework
