#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "parser/ParserFixture.h"

namespace talework {
namespace {

using test::DatabaseText;
using test::ParserFixture;

std::string Normalised(const std::vector<std::string>& substitutions, const std::string& typed) {
  DatabaseText d = test::ParserVocabulary();
  d.substitutions = substitutions;
  ParserFixture f("", d);
  return NormaliseInput(f.t.engine(), typed);
}

TEST(NormaliseTest, PunctuationApostropheSAndSubstitutions) {
  const std::vector<std::string> pickUp = {",PICK UP,GRAB,=TAKE,THE,"};
  struct Case {
    std::vector<std::string> substitutions;
    const char* typed;
    const char* normalised;
  };
  const Case cases[] = {
      {pickUp, "PICK UP THE LAMP", " TAKE LAMP "},  // the worked example
      {pickUp, "GRAB THE LAMP", " TAKE LAMP "},
      {pickUp, "PICK UPPER", " PICK UPPER "},                         // whole words only
      {pickUp, "=TAKE LAMP", "  TAKE LAMP "},                         // an "=" element never matches
      {{","}, "GET THE BOY'S KEY, NOW!", " GET THE BOY KEY  NOW  "},  // no replacement, no collapsing
      {pickUp, "GET THE BOY'S KEY, NOW!", " GET BOY KEY NOW "},
      {{","}, "DON'T", " DON T "},
      {{","}, "BOY''SS", " BOY "},                                        // removing one 'S can form the next
      {{",THE,A,AN,"}, "TAKE A LAMP AND AN KEY", " TAKE LAMP AND KEY "},  // a list of words to drop
      {{",PICK UP,=TAKE,", ",TAKE,=GET,"},
       "PICK UP LAMP",
       " GET LAMP "},                                           // later entries see earlier results
      {{",VERY BIG,=BIG,"}, "VERY VERY BIG BOX", " BIG BOX "},  // the search starts again from the front
      // A replacement holding its own phrase replaces each occurrence once.
      {{",LAMP,=BRASS LAMP,"}, "LAMP AND LAMP", " BRASS LAMP AND BRASS LAMP "},
      {{",LAMP,=LAMP,"}, "LAMP", " LAMP "},
      {{",,,=X,"}, "A  B", " A  B "},  // empty elements name no phrase
      // A phrase whose first word only a replacement earlier in the entry brought in.
      {{",PICK UP,=TAKE,TAKE LAMP,=GRAB,"}, "PICK UP LAMP", " GRAB "},
      {{",LAMP,=KEY,KEY,=BOX,"}, "LAMP", " BOX "},
      {{",B C,=X,"}, "A  B C", " A X "},  // a phrase after a double space
      {{"X,Y,=Z,"}, "X Y", " X Z "},      // elements begin at the second character, whatever the first
  };
  for (const Case& c : cases) EXPECT_EQ(Normalised(c.substitutions, c.typed), c.normalised) << c.typed;
}

TEST(NormaliseTest, LongLinesKeepTheWholeWordsThatFit) {
  // A typed line of full length keeps every word inside its two spaces.
  const std::string full(255, 'W');
  EXPECT_EQ(Normalised({","}, full), " " + full + " ");

  // Growing replacements: the words that no longer fit are dropped from the end, whole.
  std::string typed = "X";
  while (typed.size() < 253) typed += " X";
  const std::string grown = Normalised({",X,=XX,"}, typed);
  std::string expected = " ";
  for (int i = 0; i < 85; ++i) expected += "XX ";
  EXPECT_EQ(grown, expected);

  // A self-containing replacement that grows the line still ends, within the limit.
  const std::string selfGrown = Normalised({",X,=X X,"}, typed);
  EXPECT_LE(selfGrown.size(), 257u);
  EXPECT_EQ(selfGrown.front(), ' ');
  EXPECT_EQ(selfGrown.back(), ' ');
  EXPECT_EQ(selfGrown.find("XX"), std::string::npos);
}

TEST(NormaliseTest, DebugLevelShowsTheNormalisedLine) {
  ParserFixture f;
  f.t->settings.DebugLevel = 2;
  NormaliseInput(f.t.engine(), "TAKE, LAMP!");
  EXPECT_EQ(f.t.Output(), " TAKE LAMP\n");
}

}  // namespace
}  // namespace talework
