#include "parser/Completion.h"

#include <gtest/gtest.h>

namespace talework {
namespace {

using Words = std::vector<std::string>;

TEST(CompletionTest, OffersTheWordsOfTheClassThatCanStandThere) {
  Database db;
  db.VerbWords = {",", ",TAKE,GET,", ",LOOK,L,", ",PUT*,"};
  db.LastVerb = 3;
  db.NounWords = {",", ",LAMP,LANTERN,", ",BRASS KEY,KEY#,", ",LOOK,"};
  db.LastNoun = 3;
  db.PrepWords = {",", ",IN,INTO,", ",WITH,"};
  db.LastPrep = 2;
  db.AdverbWords = {",", ",LOUDLY,"};
  db.LastAdverb = 1;
  db.VerbWords[4] = ",LATE,";  // beyond LastVerb: not a word of the game
  const struct {
    std::string beforeCaret;
    Words choices;
  } cases[] = {
      {"", Words{"GET", "L", "LOOK", "PUT", "TAKE"}},  // the first word: the verbs
      {"l", Words{"L", "LOOK"}},
      {"  p", Words{"PUT"}},                                   // "*" is no part of the word
      {"take l", Words{"LAMP", "LANTERN", "LOOK", "LOUDLY"}},  // nouns and adverbs, not verbs
      {"take k", Words{"KEY"}},                                // a generic name, without "#"
      {"put lamp i", Words{"IN", "INTO"}},
      {"take x", Words{}},
      {"take lamp ", Words{"BRASS KEY", "IN", "INTO", "KEY", "LAMP", "LANTERN", "LOOK", "LOUDLY", "WITH"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CompletionChoices(db, c.beforeCaret), c.choices) << c.beforeCaret;
}

}  // namespace
}  // namespace talework
