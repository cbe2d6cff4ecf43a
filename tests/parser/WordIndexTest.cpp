#include "parser/WordIndex.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "parser/ParserFixture.h"

namespace talework {
namespace {

using test::ParserFixture;

TEST(WordIndexTest, GroupsTheEntriesByTheLettersAfterTheirCommas) {
  EntryGroups<4> groups;
  BuildEntryGroups(groups, {",TAKE,GET,", ",LOOK,*,", "X,YES", ",TRY,"}, 2);  // entry 3 is past the last
  const auto has = [&groups](char first, int entry) {
    return (groups.entries[EntryGroups<4>::Group(first)][0] >> entry & 1) != 0;
  };
  EXPECT_TRUE(has('T', 0));
  EXPECT_TRUE(has('G', 0));
  EXPECT_TRUE(has('L', 1));
  EXPECT_TRUE(has('*', 1));  // every other byte shares one group
  EXPECT_TRUE(has('Y', 2));
  EXPECT_FALSE(has('X', 2));  // no comma before it
  EXPECT_FALSE(has('T', 3));
  EXPECT_FALSE(has('L', 0));
}

// Every word the vocabulary holds, and words it does not, are classified the same with the
// index as by searching every entry.
TEST(WordIndexTest, ClassifiesEveryWordAsTheFullSearchDoes) {
  const std::vector<std::string> words = {
      "TAKE",  "GET",    "DROP",    "OPEN",    "PUT",     "LOOK",     "UNLOCK", "*",    "AGAIN",
      "LIGHT", "BRIGHT", "LAMP",    "LANTERN", "KEY",     "SWORD",    "BOX",    "IN",   "INTO",
      "WITH",  "USING",  "QUICKLY", "SLOWLY",  "NOTHING", "GOLDCOIN", "COIN#",  "IT",   "CONTINUE",
      "LAMPS", "XYZZY",  "9",       "T",       "TAK",     "KEY,",     "",       "lamp", "=TAKE"};
  ParserFixture plain;
  ParserFixture indexed;
  RequestWordIndex(indexed.t->wordIndex);
  for (const std::string& word : words) {
    for (const bool first : {true, false}) {
      const WordClassification want = ClassifyWord(plain.t.engine(), word, first);
      const WordClassification got = ClassifyWord(indexed.t.engine(), word, first);
      EXPECT_EQ(got.wordClass, want.wordClass) << word << (first ? " first" : " later");
      EXPECT_EQ(got.index, want.index) << word << (first ? " first" : " later");
    }
  }
  ASSERT_TRUE(indexed.t->wordIndex.built);
  EXPECT_EQ(indexed.t.Output(), "");

  // An index built for other tables is not used.
  Database& db = indexed.t->db();
  EXPECT_NE(UsableWordIndex(indexed.t->wordIndex, db), nullptr);
  db.VerbWords[10] = ",ZAP,";
  db.LastVerb = 10;
  EXPECT_EQ(UsableWordIndex(indexed.t->wordIndex, db), nullptr);
  EXPECT_EQ(ClassifyWord(indexed.t.engine(), "ZAP", true).index, 10);
}

}  // namespace
}  // namespace talework
