/*
 * Checks the text form of a saved game in both directions. Played loads the small game and plays
 * it, SavedGameText turns its state into lines of one integer each, and ReadSavedGame turns such
 * lines back into a state or a description of the problem. Restored states are compared with the
 * played one, while damaged copies of the same text have to be refused with a message that names
 * the value concerned or the integer out of range.
 */
#include "saves/SavedGameFile.h"

#include <gtest/gtest.h>

#include "saves/SmallGame.h"
#include "support/TestEngine.h"
#include "world/DatabaseLoader.h"

namespace talework {
namespace {

using test::TestEngine;

struct Played {
  Played() {
    // The database has to be loaded first, since Play then changes the state of that loaded game.
    t.Load(test::SmallGame());
    test::Play(t->state());
  }
  std::string Text() { return SavedGameText(t->db(), t->state()); }
  TestEngine t;
};

// One value as the DOS engine wrote it.
std::string Line(int value) {
  // A minus sign takes the place of the leading blank, so 5 gives " 5 " and -1 gives "-1 ", each
  // followed by CR and LF.
  return (value < 0 ? "" : " ") + std::to_string(value) + " \r\n";
}

TEST(SavedGameFileTest, WritesEveryValueInTheLayoutOrderAsTheDosEngineDid) {
  Played p;
  const GameState& s = p.t->state();
  std::string expected = Line(5) + Line(0) + Line(0) + Line(-1) + Line(10);
  for (int n = 0; n < 64; ++n) expected += Line(s.Flag(n)) + Line(s.Var(n));
  // These 21 values follow 5 + 128 others, which makes 154 lines, the last being the text code of
  // room 2.
  expected += Line(0) + Line(0) + Line(0) + Line(0) + Line(0) + Line(0) + Line(0);
  expected += Line(2) + Line(0) + Line(0) + Line(0) + Line(0) + Line(0) + Line(130);
  expected += Line(0) + Line(1) + Line(1) + Line(0) + Line(0) + Line(0) + Line(129);

  const std::string text = p.Text();
  EXPECT_EQ(text, expected);
  // Four lines of 5 characters and one of 6 make 26; the eight values checked next take 5 each, 40
  // in all.
  EXPECT_EQ(text.substr(0, 26), " 5 \r\n 0 \r\n 0 \r\n-1 \r\n 10 \r\n");
  // Flags 0 to 3, each followed by its variable; flag 3 is set.
  EXPECT_EQ(text.substr(26, 40), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n-1 \r\n 0 \r\n");
  EXPECT_NE(text.find(" 0 \r\n-1234 \r\n"), std::string::npos);  // flag 47, then the counter
  EXPECT_EQ(SavedGameValueCount(p.t->db()), test::kSmallGameValues);
}

TEST(SavedGameFileTest, ReadsTheValuesWithOrWithoutBlanksAndWithEitherLineEnd) {
  Played p;
  const std::string written = p.Text();
  std::string bare;  // no blanks, LF alone
  for (char c : written) {
    if (c != ' ' && c != '\r') bare += c;
  }
  // The third text ends with a blank line and the DOS end-of-file character. The fourth swaps the
  // leading " 5 " for " +5", so a plus sign has to be accepted too.
  for (const std::string& text : {written, bare, written + "\r\n\x1a", " +5" + written.substr(3)}) {
    // This engine has not been played, so the expected values can only come from the text.
    TestEngine fresh;
    fresh.Load(test::SmallGame());
    const SavedGameRead read = ReadSavedGame("SAVEGA.DAT", text, fresh->db(), fresh->state());
    ASSERT_TRUE(read.state) << read.problem;
    test::ExpectSameSavedPart(*read.state, p.t->state());
  }
}

// A file written for a larger adventure, or another version of the database, restores the
// values of this adventure's layout and ignores what follows, whatever it is.
TEST(SavedGameFileTest, ValuesAfterTheLayoutAreIgnored) {
  Played p;
  const std::string good = p.Text();
  // The last text holds letters, a quoted string and a number above 16 bits, all of which would be
  // refused within the layout.
  for (const std::string& after :
       {Line(7), Line(7) + Line(-3) + Line(12), std::string("JUNK\r\n\"x\"\r\n99999\r\n")}) {
    TestEngine fresh;
    fresh.Load(test::SmallGame());
    const SavedGameRead read = ReadSavedGame("SAVEGA.DAT", good + after, fresh->db(), fresh->state());
    ASSERT_TRUE(read.state) << read.problem;
    test::ExpectSameSavedPart(*read.state, p.t->state());
  }
}

TEST(SavedGameFileTest, KeepsTheRoomPicturesOfTheLoadedDatabase) {
  Played p;
  const std::string text = p.Text();
  // The text was taken before this change, so the 77 found afterwards comes from the state passed
  // in and not from the file.
  p.t->state().SetRoomField(1, kRoomPictureField, 77);
  const SavedGameRead read = ReadSavedGame("SAVEGA.DAT", text, p.t->db(), p.t->state());
  ASSERT_TRUE(read.state);
  EXPECT_EQ(read.state->RoomField(1, kRoomPictureField), 77);
}

// The text must have at least count line ends, because the search result is used without a check.
std::string FirstLines(const std::string& text, int count) {
  std::size_t end = 0;
  for (int i = 0; i < count; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

// Lines count from 1. The old line goes together with its line end, so the replacement has to
// bring its own.
std::string ReplaceLine(const std::string& text, int line, const std::string& with) {
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = text.find('\n', start) + 1;
  return text.substr(0, start) + with + text.substr(text.find('\n', start) + 1);
}

TEST(SavedGameFileTest, RefusesFilesThatAreShortOrNotIntegers) {
  Played p;
  const std::string good = p.Text();
  struct Case {
    std::string name;
    std::string text;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"empty", "", "SAVEGA.DAT line 1: PromptNameCode: the file ends here"},
      {"cut after 100 lines", FirstLines(good, 100), "line 101: variable 47: the file ends here"},
      {"last value missing", good.substr(0, good.rfind(" 129")),
       "line 154: the text code of room 2: the file ends here"},
      {"letters", ReplaceLine(good, 4, "-1x\r\n"),
       "line 4: the location of item 1: expected an integer, found \"-1x\""},
      {"above 16 bits", ReplaceLine(good, 2, "40000\r\n"), "the integer 40000 is outside -32768 to 32767"},
      {"below 16 bits", ReplaceLine(good, 2, "-32769\r\n"), "the integer -32769 is outside"},
      {"blank line inside", ReplaceLine(good, 9, "\r\n"),
       "line 9: variable 1: expected an integer, found an empty"},
      {"a text", ReplaceLine(good, 1, "\"KITE\"\r\n"), "line 1: PromptNameCode: expected an integer"},
      {"binary", std::string("PK\x03\x04\x00\x01\xff", 7), "PromptNameCode: expected an integer"},
  };
  for (const Case& c : cases) {
    const SavedGameRead read = ReadSavedGame("SAVEGA.DAT", c.text, p.t->db(), p.t->state());
    EXPECT_FALSE(read.state) << c.name;
    // The expected text need only occur somewhere in the message, so some cases leave out the file
    // name or the line.
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.name << ": " << read.problem;
  }
}

}  // namespace
}  // namespace talework
