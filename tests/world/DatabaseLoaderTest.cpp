/*
 * Checks how ParseDatabase fills a World from the text of a database file, and how
 * VersionNumberText prints a version. Most tests start from the small game of Sample(), change its
 * fields or the text made from it, load the result and look at the tables. Room rows, item
 * locations and item attributes arrive in `state`, the other tables checked here in `db`. The
 * tests also fix what happens to a World that already holds data: a good load replaces the rows it
 * has, and a failed one must leave the old contents alone.
 */
#include "world/DatabaseLoader.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/DatabaseText.h"

namespace talework {
namespace {

using test::DatabaseText;

// Loads into a fresh World, so nothing from an earlier load can hide a missing value. A
// DatabaseError is not caught here and fails the calling test.
std::unique_ptr<World> Parse(const std::string& text) {
  auto world = std::make_unique<World>();
  ParseDatabase("ADV01.DAT", text, *world);
  return world;
}

DatabaseText Sample() {
  DatabaseText d;
  d.title = "KITE RUN";
  d.actions = {3, 10, 20, 252, 194, 52, 131, 230, 12};
  d.verbs = {",", ",TAKE,GET,"};
  d.nouns = {",", ",LAMP,LANTERN,"};
  d.rooms = {test::RoomRow{}, test::RoomRow{{0, 0, 2, 0, 0, 0}, 128, 1}};
  d.messages = {"zero", "one, with comma"};
  // The blank before `water` shows whether a quoted text keeps its outer blanks. After the text
  // come location, noun and attributes.
  d.items = {test::ItemRow{" water", 1, 0, 0}, test::ItemRow{"lamp", -1, 1, 2}};
  d.objectPictures = {test::PictureRow{1, 1, 7}};
  d.version = 123;
  return d;
}

TEST(DatabaseLoaderTest, ReadsEveryTableInItsOrder) {
  const auto world = Parse(Sample().Text());
  const Database& db = world->db;
  EXPECT_EQ(db.AdventureTitle, "KITE RUN");
  // The index of the last value, not the count: nine actions give 8.
  EXPECT_EQ(db.LastActionIndex, 8);
  EXPECT_EQ(db.ActionTable[3], 252);
  EXPECT_EQ(db.VerbWords[1], ",TAKE,GET,");
  EXPECT_EQ(db.NounWords[1], ",LAMP,LANTERN,");
  // Field 2 is the third of the six exits, the only one in this row that is not 0.
  EXPECT_EQ(world->state.RoomField(1, 2), 2);
  EXPECT_EQ(world->state.RoomField(1, kRoomTextField), 128);
  EXPECT_EQ(world->state.RoomField(1, kRoomPictureField), 1);
  EXPECT_EQ(db.Messages[1], "one, with comma");
  EXPECT_EQ(db.ItemText[0], " water");
  EXPECT_EQ(world->state.ItemLocation[1], -1);
  EXPECT_EQ(db.ItemNoun[1], 1);
  EXPECT_EQ(world->state.ItemAttributes[1], 2);
  EXPECT_EQ(db.ObjectPictures[0].picture, 7);
  EXPECT_EQ(db.DatabaseVersion, 123);
}

TEST(DatabaseLoaderTest, RowsMaySpreadOverLinesOrShareThemAndLfWorksLikeCrLf) {
  std::string text = Sample().Text();
  const std::string row = "0,0,2,0,0,0,128,1\r\n";
  const auto at = text.find(row);
  ASSERT_NE(at, std::string::npos);
  std::string spread = text;
  // The same eight integers, now 1, 2, 3, 1 and 1 to a line; values are counted, not lines.
  spread.replace(at, row.size(), "0\r\n0,2\r\n0,0,0\r\n128\r\n1\r\n");
  EXPECT_EQ(Parse(spread)->state.RoomTable, Parse(text)->state.RoomTable);

  std::string lf;
  for (char c : text) {
    if (c != '\r') lf.push_back(c);
  }
  EXPECT_EQ(Parse(lf)->db.Messages[1], "one, with comma");
  // The character 0x1A ends the text as the old DOS end-of-file mark, so what follows must not be
  // read as data.
  EXPECT_EQ(Parse(lf + "\x1a garbage after the end of file")->db.Messages[1], "one, with comma");
}

TEST(DatabaseLoaderTest, BareTextsEndAtTheCommaAndLoseOuterBlanks) {
  std::string text = Sample().Text();
  // The 25 characters replaced are both messages with the CR LF between them: 6 + 2 + 17. The two
  // texts now share a line, one bare and one quoted; only the quoted one keeps its comma and
  // trailing blanks.
  text.replace(text.find("\"zero\"\r\n\"one, with comma\""), 25, "  bare words  ,  \"quoted, kept  \"");
  const auto world = Parse(text);
  EXPECT_EQ(world->db.Messages[0], "bare words");
  EXPECT_EQ(world->db.Messages[1], "quoted, kept  ");

  std::string empty = Sample().Text();
  empty.replace(empty.find("\"zero\""), 6, "");  // an empty line where a text is expected
  // The empty line counts as a text of its own; were it skipped, message 1 would move up into row
  // 0.
  EXPECT_EQ(Parse(empty)->db.Messages[0], "");
}

TEST(DatabaseLoaderTest, UnusedHeaderValuesAreIgnored) {
  const std::string text = Sample().Text();
  std::vector<std::string> lines;
  // Relies on the last line ending in CR LF too: without it `end` would be npos, `start` would
  // wrap round to 1 and the loop would not finish.
  for (std::size_t start = 0; start < text.size();) {
    const auto end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  lines[13] = "-32768";
  lines[14] = "77";
  lines[16] = "32767";
  std::string changed;
  for (const auto& line : lines) changed += line + "\r\n";
  // The actions directly follow the header and the spare numbers close the file, so equality in
  // both shows that nothing between them has shifted.
  EXPECT_EQ(Parse(changed)->db.ActionTable, Parse(text)->db.ActionTable);
  EXPECT_EQ(Parse(changed)->db.SpareNumbers, Parse(text)->db.SpareNumbers);
}

TEST(DatabaseLoaderTest, LoadingOverAnotherGameTakesEveryValueOfTheNewOne) {
  // The same tables with other contents: loading one over the other must replace all of it.
  DatabaseText other = Sample();
  other.title = "OTHER";
  other.maxCarry = 9;
  other.startRoom = 0;
  other.treasureRoom = 1;
  other.version = 7;
  other.actions = {9, 9, 9, 9, 9, 9, 9, 9, 9};
  other.verbs = {",X,", ",Y,"};
  other.nouns = {",X,", ",Y,"};
  other.rooms = {test::RoomRow{{1, 1, 1, 1, 1, 1}, 1, 1}, test::RoomRow{{1, 1, 1, 1, 1, 1}, 1, 1}};
  other.messages = {"x", "y"};
  other.items = {test::ItemRow{"x", 5, 1, 1}, test::ItemRow{"y", 5, 0, 0}};
  other.adverbs = {",X,"};
  other.preps = {",X,"};
  other.substitutions = {",X,=Y,"};
  other.objectPictures = {test::PictureRow{2, 2, 2}};
  other.spares = {5};
  auto world = Parse(other.Text());
  ParseDatabase("ADV01.DAT", Sample().Text(), *world);
  const auto fresh = Parse(Sample().Text());
  // Compares the whole Database at once; the tables in `state` are not part of it and need their
  // own checks below.
  EXPECT_TRUE(world->db == fresh->db);
  EXPECT_EQ(world->state.RoomTable, fresh->state.RoomTable);
  EXPECT_EQ(world->state.ItemLocation, fresh->state.ItemLocation);
  EXPECT_EQ(world->state.ItemAttributes, fresh->state.ItemAttributes);

  // Rows past the new database's tables keep what the old one put there.
  DatabaseText bigger = Sample();
  bigger.messages = {"zero", "one", "two"};
  world = Parse(bigger.Text());
  ParseDatabase("ADV01.DAT", Sample().Text(), *world);
  // Readers must go by the last index: it is 1 here, though slot 2 still holds a text.
  EXPECT_EQ(world->db.LastMessage, 1);
  EXPECT_EQ(world->db.Messages[1], "one, with comma");
  EXPECT_EQ(world->db.Messages[2], "two");
}

TEST(DatabaseLoaderTest, MalformedFilesGetAnErrorNamingThePlace) {
  const std::string good = Sample().Text();
  struct Case {
    std::string name;
    std::string text;
    std::string expected;
  };
  std::string badInteger = good;
  badInteger.replace(badInteger.find("0,0,2,0"), 1, "x");
  std::string twoSigns = good;
  twoSigns.replace(twoSigns.find("0,0,2,0"), 1, "+-5");
  std::string bigInteger = good;
  bigInteger.replace(bigInteger.find("0,0,2,0"), 1, "40000");
  std::string longText = good;
  longText.replace(longText.find("zero"), 4, std::string(256, 'z'));
  std::string overCapacity = good;
  overCapacity.replace(overCapacity.find("\r\n") + 2, 1, "129");
  std::string unterminated = good;
  unterminated.replace(unterminated.find("\"zero\""), 6, "\"zero");
  const Case cases[] = {
      {"bad integer", badInteger,
       "ADV01.DAT line 34: the room table, row 1: expected an integer, found \"x\""},
      {"two signs", twoSigns, "ADV01.DAT line 34: the room table, row 1: expected an integer, found \"+-5\""},
      {"outside 16 bits", bigInteger,
       "ADV01.DAT line 34: the room table, row 1: the integer 40000 is outside"},
      {"long text", longText, "ADV01.DAT line 35: the messages, row 0: the text has 256 characters"},
      {"over capacity", overCapacity, "ADV01.DAT line 2: header value 2 (LastItem): 129 is beyond the table"},
      {"ends early", good.substr(0, good.size() - 3), "the spare numbers, row 0: the file ends here"},
      {"unterminated quote", unterminated, "the messages, row 0: a quoted text must end"},
      {"action value",
       [&] {
         std::string t = good;
         t.replace(t.find("\r\n252\r\n"), 7, "\r\n256\r\n");
         return t;
       }(),
       "line 23: the action table, row 3: the value 256 is outside 0 to 255"},
  };
  for (const Case& c : cases) {
    World world;
    // A marker that a failed load must not overwrite, even when the error comes as late as the
    // spare numbers, after the messages have been read.
    world.db.Messages[0] = "untouched";
    try {
      ParseDatabase("ADV01.DAT", c.text, world);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const DatabaseError& error) {
      // Searches for a part of the message, since some expected texts leave out the file name or
      // the end.
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
          << c.name << ": " << error.what();
    }
    EXPECT_EQ(world.db.Messages[0], "untouched") << c.name;
  }
}

// The number counts hundredths: 150 is 1.50, and the trailing zero is dropped. A blank takes the
// place of a minus sign, and another blank ends the text.
TEST(DatabaseLoaderTest, VersionNumberInItsShortestForm) {
  EXPECT_EQ(VersionNumberText(150), " 1.5 ");
  EXPECT_EQ(VersionNumberText(100), " 1 ");
  EXPECT_EQ(VersionNumberText(123), " 1.23 ");
  EXPECT_EQ(VersionNumberText(5), " 0.05 ");
  EXPECT_EQ(VersionNumberText(-150), "-1.5 ");
  // The lowest 16-bit value has no positive counterpart in 16 bits, so its sign cannot be removed
  // by negating it in that width.
  EXPECT_EQ(VersionNumberText(-32768), "-327.68 ");
}

}  // namespace
}  // namespace talework
