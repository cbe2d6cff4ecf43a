/*
 * Checks the steps from a typed line to its classified words: upper-casing, matching a word
 * against a table entry, choosing its class, cutting the line and refusing it. Tests that call
 * Tokenise directly see the tokeniser alone. Those that use ParseLine let the interpreter's own
 * lines be taken first and also run the analysis, so their replies may come from either step.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "parser/ParserFixture.h"

namespace talework {
namespace {

using test::ParserFixture;

// The backquote and the brace are the characters just outside a to z, and the two bytes above 127
// must also stay as they are, whatever the locale.
TEST(TokeniserTest, UppercaseChangesOnlyTheLettersAToZ) {
  const std::pair<std::string, std::string> cases[] = {
      {"take lamp", "TAKE LAMP"}, {"", ""}, {"`az{", "`AZ{"}, {"\x84x\xE1", "\x84X\xE1"}, {"A1-z", "A1-Z"}};
  // Each pair is copied, since Uppercase changes its argument in place and the table is const.
  for (auto [text, expected] : cases) {
    Uppercase(text);
    EXPECT_EQ(text, expected);
  }
}

// A word matches only when it fills the whole space between two commas, so LANT does not match
// LANTERN and KEY does not match KEY#. FirstSynonym also accepts an entry with no closing comma
// and reads to its end.
TEST(TokeniserTest, EntriesAndFirstSynonyms) {
  EXPECT_TRUE(EntryContains(",LAMP,LANTERN,", "LANTERN"));
  EXPECT_FALSE(EntryContains(",LAMP,LANTERN,", "LANT"));
  EXPECT_FALSE(EntryContains(",BRASSKEY,KEY#,", "KEY"));
  EXPECT_FALSE(EntryContains("", ""));
  EXPECT_EQ(FirstSynonym(",LAMP,LANTERN,"), "LAMP");
  EXPECT_EQ(FirstSynonym(",BRASSKEY,KEY#,"), "BRASSKEY");
  EXPECT_EQ(FirstSynonym(","), "");
  EXPECT_EQ(FirstSynonym(""), "");
  EXPECT_EQ(FirstSynonym(",LAMP"), "LAMP");
}

// The word's place in the line decides which tables are searched. LIGHT is verb 8, noun 6 and
// adverb 3: as a first word it is the verb, and later in the line it is the adverb.
TEST(TokeniserTest, ClassifyWordSearchesTheTablesInOrder) {
  struct Case {
    const char* word;
    bool first;
    Int16 wordClass;
    Int16 index;
  };
  const Case cases[] = {
      {"TAKE", true, kClassVerb, 1},
      {"GET", true, kClassVerb, 1},
      {"LAMP", true, kClassUnknown, 0},  // a first word is only a verb or a repetition word
      {"LAMP", false, kClassNoun, 1},
      {"LANTERN", false, kClassNoun, 1},
      {"IN", false, kClassPrep, 1},  // prepositions beat nouns
      {"IN", true, kClassUnknown, 0},
      {"LIGHT", false, kClassAdverb, 3},  // adverbs beat nouns and verbs
      {"LIGHT", true, kClassVerb, 8},
      {"BRIGHT", false, kClassNoun, 7},  // nouns beat verbs
      {"BRIGHT", true, kClassVerb, 9},
      {"DROP", false, kClassVerb, 2},
      {"AGAIN", true, kClassAgain, 0},  // even though AGAIN is verb 7
      {"AGAIN", false, kClassAgain, 0},
      {"CONTINUE", true, kClassAgain, 0},
      {"IT", false, kClassPronoun, 0},
      {"THEM", false, kClassPronoun, 0},
      {"IT", true, kClassUnknown, 0},
      {"KEY", false, kClassNoun, 2},         // the lowest entry wins
      {"NOTHING", false, kClassUnknown, 0},  // noun entry 0 never matches
      {"LAMPS", false, kClassUnknown, 0},    // no abbreviation
  };
  // One engine serves all the cases, so the single output check after the loop covers every
  // lookup.
  ParserFixture f;
  for (const Case& c : cases) {
    const WordClassification got = ClassifyWord(f.t.engine(), c.word, c.first);
    EXPECT_EQ(got.wordClass, c.wordClass) << c.word << (c.first ? " first" : " later");
    EXPECT_EQ(got.index, c.index) << c.word << (c.first ? " first" : " later");
  }
  EXPECT_EQ(f.t.Output(), "");  // no generic-name question for any of them
}

TEST(TokeniserTest, WordsAreCutFromTheNormalisedLine) {
  ParserFixture f;
  const TokenisedLine cut = Tokenise(f.t.engine(), "  TAKE,LAMP  ");
  const TypedLine& p = cut.typed;
  EXPECT_EQ(p.InputLine, "   TAKE LAMP   ");
  // LastWord is the index of the last word, counted from 0, so 1 means two words.
  ASSERT_EQ(p.LastWord, 1);
  // WordStart counts from 1 in the normalised line: three blanks come first, TAKE fills 4 to 7,
  // and LAMP starts at 9 after one blank.
  EXPECT_EQ(p.WordTable[0].WordStart, 4);
  EXPECT_EQ(p.WordTable[0].WordLength, 4);
  EXPECT_EQ(p.WordTable[1].WordStart, 9);
  EXPECT_EQ(p.WordTable[1].WordClass, kClassNoun);
  EXPECT_TRUE(cut.accepted);

  // A line of punctuation alone becomes blanks. It holds no words, hence -1, yet it is accepted
  // and is analysed as an empty command.
  const TokenisedLine marks = Tokenise(f.t.engine(), "!.,;");
  EXPECT_EQ(marks.typed.LastWord, -1);
  EXPECT_TRUE(marks.accepted);
  EXPECT_EQ(f.t.Output(), "");
}

// An interpreter's line must match exactly: the blank in "PON " and in " Z" makes each an ordinary
// word. A bad first word does not stop the cutting, so USE KEY still reports LastWord 1. The reply
// names USE for USING and WITH too, but WITHOUT is a different word and gets the ordinary reply.
TEST(TokeniserTest, SpecialLinesAndFirstWordReplies) {
  struct Case {
    int columns;
    const char* typed;
    int lastWord;
    const char* output;
  };
  const Case cases[] = {
      {80, "#TAKE LAMP", -1, ""},  // dropped silently
      {80, "TAKE #", 1, "I don't know what # means.\n"},
      {80, "PON ", 0, "I Don't know how to PON something!\n"},
      {80, "Z", 0, "I Don't know how to Z something!\n"},  // an ordinary word in 80 columns
      {40, " Z", 0, "I Don't know how to Z something!\n"},
      {80, "USE KEY", 1, "-USE- May NOT be the first word of your command!\n"},
      {80, "using key", 1, "-USE- May NOT be the first word of your command!\n"},
      {80, "WITH", 0, "-USE- May NOT be the first word of your command!\n"},
      {80, "WITHOUT KEY", 1, "I Don't know how to WITHOUT something!\n"},
      {80, "where is the lamp?", -1, "I'm only your puppet! You must figure things out for yourself!\n"},
  };
  for (const Case& c : cases) {
    ParserFixture f;
    // Replaces the 80 columns set by the fixture, because Z is an interpreter's line only in 40.
    f.t.SetColumns(c.columns);
    const test::ParsedLine parsed = test::ParseLine(f.t.engine(), c.typed);
    EXPECT_FALSE(parsed.understood) << c.typed;
    EXPECT_EQ(parsed.typed.LastWord, c.lastWord) << c.typed;
    EXPECT_EQ(f.t.Output(), c.output) << c.typed;
  }
}

TEST(TokeniserTest, PrinterEchoLinesAndThePictureToggle) {
  ParserFixture f;
  EXPECT_FALSE(test::ParseLine(f.t.engine(), "pon").understood);
  EXPECT_TRUE(f.t->game.PrinterEcho);
  test::ParseLine(f.t.engine(), "POFF");
  EXPECT_FALSE(f.t->game.PrinterEcho);

  f.t.SetColumns(40);
  f.t->state().SetFlag(kPicturesFlag, kTrue);
  // Gives the first Z something to clear, so that an empty row 1 proves the screen was wiped.
  f.t.console().Write("old text");
  EXPECT_FALSE(test::ParseLine(f.t.engine(), "z").understood);
  EXPECT_EQ(f.t->state().Flag(kPicturesFlag), kFalse);
  EXPECT_EQ(f.t.console().Grid().RowText(1), "");
  EXPECT_EQ(f.t.console().CursorRow(), 1);
  test::ParseLine(f.t.engine(), "Z");
  EXPECT_EQ(f.t->state().Flag(kPicturesFlag), kTrue);
  // With the pictures on again the cursor goes to row 21, where it went to row 1 when they were
  // turned off.
  EXPECT_EQ(f.t.console().CursorRow(), 21);
  EXPECT_EQ(f.t.console().CursorColumn(), 1);
  EXPECT_EQ(f.t.printer().text, "");
}

// TAKE and 40 LAMPs make 41 words, numbered 0 to 40. The second line has TAKE, COIN and 39 LAMPs,
// again 41, and the COIN added at the end is the 42nd.
TEST(TokeniserTest, FortyOneWordsAreTakenTheFortySecondIsRefused) {
  std::string line = "TAKE";
  for (int i = 1; i <= 40; ++i) line += " LAMP";
  ParserFixture accepted;
  const test::ParsedLine taken = test::ParseLine(accepted.t.engine(), line);
  EXPECT_EQ(taken.typed.LastWord, 40);
  EXPECT_EQ(taken.typed.WordTable[40].WordClass, kClassNoun);

  // The second word asks which coin is meant; the 42nd is never looked up, so its own
  // question is not asked.
  line = "TAKE COIN";
  for (int i = 2; i <= 40; ++i) line += " LAMP";
  line += " COIN";
  // One answer is supplied, for the one question expected.
  ParserFixture f("y\n");
  // Two coins are carried, so COIN alone is ambiguous and the player is asked. The answer y
  // settles on the gold coin, which is noun 8.
  f.t->state().SetLocation(1, kCarried);
  f.t->state().SetLocation(2, kCarried);
  const test::ParsedLine refused = test::ParseLine(f.t.engine(), line);
  EXPECT_FALSE(refused.understood);
  EXPECT_EQ(refused.typed.LastWord, 40);
  EXPECT_EQ(refused.typed.WordTable[1].WordIndex, 8);
  EXPECT_EQ(f.t.Output(), "When you say COIN do you mean a gold coin ? y\nThank-you!\nToo many words!\n");
}

TEST(TokeniserTest, DebugLevelDumpsTheLineAndTheWords) {
  ParserFixture f;
  f.t->settings.DebugLevel = 2;
  // The dump gives class and index for each word. IT and AGAIN have a class but no table entry, so
  // their index is 0, and the unknown FOO shows 0 for both.
  Tokenise(f.t.engine(), "TAKE LAMP IT AGAIN FOO");
  // The printer shows each piece's double blank as one.
  EXPECT_EQ(f.t.Output(), " TAKE LAMP IT AGAIN FOO\nTAKE: 1 1 LAMP: 2 1 IT: 6 0 AGAIN: 7 0 FOO: 0 0\n");

  // A refused line is dumped too, after its reply.
  ParserFixture refused;
  refused.t->settings.DebugLevel = 2;
  Tokenise(refused.t.engine(), "USE KEY");
  EXPECT_EQ(refused.t.Output(),
            " USE KEY\n-USE- May NOT be the first word of your command! USE: 0 0 KEY: 2 2\n");
}

}  // namespace
}  // namespace talework
