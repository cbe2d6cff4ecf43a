/*
 * Checks the full room description, from the opening sentence through the items to the exits, and
 * the light test that can replace it all with one sentence. LoadWorld gives every case the same
 * three rooms and three items. SetRoom and direct changes to the loaded state then shape the case,
 * so they must follow LoadWorld. DescribeRoom prints, and the tests compare the screen text and
 * sometimes the cursor column.
 */
#include "text/RoomDescription.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/DatabaseText.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

using test::DatabaseText;
using test::ItemRow;
using test::RoomRow;
using test::TestEngine;

// A room text code is the message number plus 76, so 77 - 76 gives message 1.
constexpr int kForestCode = 77;  // message 1
constexpr int kMillCode = 78;    // message 2

// Room 1 is the current room; items lamp (a light source), sword and key lie nowhere.
void LoadWorld(TestEngine& t) {
  t.SetColumns(80);
  DatabaseText database;
  database.messages = {"cellar", "forest", "*Inside the old mill"};
  database.rooms = {RoomRow{}, RoomRow{{}, kForestCode, 0}, RoomRow{{}, kForestCode, 0}};
  database.items = {ItemRow{"lamp", 0, 0, kLightSourceBit}, ItemRow{"sword"}, ItemRow{"key"}};
  t.Load(database.Text());
}

// Positions in exits double as the field numbers of the room row, so their order must stay north,
// south, east, west, up, down. A 0 means no exit.
void SetRoom(TestEngine& t, int textCode, std::array<int, 6> exits) {
  GameState& state = t->state();
  state.SetRoomField(1, kRoomTextField, textCode);
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    state.SetRoomField(1, direction, exits[static_cast<std::size_t>(direction)]);
  }
}

TEST(RoomDescriptionTest, TextItemsAndExits) {
  struct Case {
    int textCode;
    std::vector<int> items;
    std::array<int, 6> exits;  // north, south, east, west, up, down
    const char* output;
  };
  // Line breaks in the expected texts come from the 80-column wrap. In the third case "north,"
  // ends on column 76, so "and" would fill columns 78 to 80 and its blank would need column 81;
  // the word moves down.
  const Case cases[] = {
      {kForestCode, {}, {}, "\nI'm in a forest.\n"},
      {kForestCode,
       {0},
       {2, 0, 0, 0, 0, 0},
       "\nI'm in a forest, and I see here a lamp. I see an exit north.\n"},
      {kForestCode,
       {0, 2},
       {2, 2, 0, 0, 0, 0},
       "\nI'm in a forest, and I see here a lamp, and a key. I see exits to the north,\nand south.\n"},
      {kForestCode,
       {2, 1, 0},  // listed in item order whatever order they came in
       {2, 0, 2, 0, 0, 2},
       "\nI'm in a forest, and I see here a lamp, a sword, and a key. I see exits to the\n"
       "north, east, and down.\n"},
      {kMillCode, {}, {0, 0, 0, 0, 2, 0}, "\nInside the old mill. I see an exit up.\n"},
      {kForestCode, {}, {0, 0, 0, 2, 2, 0}, "\nI'm in a forest. I see exits to the west, and up.\n"},
  };
  for (const Case& c : cases) {
    TestEngine t;
    LoadWorld(t);
    SetRoom(t, c.textCode, c.exits);
    for (int item : c.items) t->state().SetLocation(item, 1);
    DescribeRoom(t.engine());
    EXPECT_EQ(t.console().CursorColumn(), 1) << "the description ends its line";
    EXPECT_EQ(t.Output(), c.output);
  }
}

TEST(RoomDescriptionTest, LightTest) {
  struct Case {
    bool dark;
    int lampLocation;
    int lampAttributes;
    bool lit;
  };
  // The last two rows show that the light bit is tested by itself: attribute 1 alone gives no
  // light, and extra bits beside the light bit do no harm.
  const Case cases[] = {
      {false, 0, 0, true},                      // no darkness: no light source needed
      {true, kCarried, kLightSourceBit, true},  // carried
      {true, 1, kLightSourceBit, true},         // lying in the room
      {true, 2, kLightSourceBit, false},        // lying in another room
      {true, kCarried, 1, false},               // not a light source
      {true, kCarried, 1 | kLightSourceBit | 8, true},
  };
  for (const Case& c : cases) {
    TestEngine t;
    LoadWorld(t);
    GameState& state = t->state();
    state.SetFlag(kDarkFlag, c.dark ? kTrue : kFalse);
    state.SetLocation(0, c.lampLocation);
    state.ItemAttributes[0] = static_cast<Int16>(c.lampAttributes);
    EXPECT_EQ(IsLit(t.engine()), c.lit) << c.lampLocation << " " << c.lampAttributes;
    DescribeRoom(t.engine());
    // The dark sentence has 26 characters and one blank follows it, which leaves the cursor on
    // column 28.
    if (c.lit) continue;
    // Dark: only the sentence, and the line stays open.
    EXPECT_EQ(t.console().CursorColumn(), 28);
    EXPECT_EQ(t.Output(), "\nI can't see, its too dark.\n");
  }
}

TEST(RoomDescriptionTest, RoomTextCodesOutsideTheRoomTextRange) {
  struct Case {
    int textCode;
    const char* sentence;
  };
  const Case cases[] = {
      {76, "I'm in a cellar."},                       // 76 to 127 name messages 0 to 51
      {75, "I'm in a ."},                             // below 76 no message: an empty text
      {0, "I'm in a ."},        {200, "I'm in a ."},  // beyond the last message
      {32767, "I'm in a ."},                          // beyond the message table
  };
  for (const Case& c : cases) {
    TestEngine t;
    LoadWorld(t);
    SetRoom(t, c.textCode, {});
    DescribeRoom(t.engine());
    EXPECT_EQ(t.Output(), "\n" + std::string(c.sentence) + "\n") << c.textCode;
  }
}

TEST(RoomDescriptionTest, ARoomNumberOutsideTheTableHasNoTextAndNoExits) {
  TestEngine t;
  LoadWorld(t);
  t->state().SetVar(kRoomVar, 300);
  // The sword moves to 300 too and is still listed, because the item list goes by location number
  // and needs no row in the room table.
  t->state().SetLocation(1, 300);
  DescribeRoom(t.engine());
  EXPECT_EQ(t.Output(), "\nI'm in a , and I see here a sword.\n");
}

}  // namespace
}  // namespace talework
