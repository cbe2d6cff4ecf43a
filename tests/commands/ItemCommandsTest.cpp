/*
 * Runs single item, room and exit handlers on a small loaded world and checks the game state they
 * leave behind, the exit value, the arguments read and the printed text. A test loads the world,
 * sets the locations and variables it needs, then hands the handler its arguments through
 * RunCommand. The loops build a new engine for each case, so no case sees what an earlier one
 * moved. Many expectations concern the edges: item numbers, rooms and fields outside their tables
 * must read as nothing and must change nothing when written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "commands/Handlers.h"
#include "support/CommandArgs.h"
#include "support/DatabaseText.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

using test::ArgumentsRead;
using test::DatabaseText;
using test::ItemRow;
using test::RoomRow;
using test::RunCommand;
using test::TestEngine;

// Items 0 to 4 in room 1, rooms 0 to 5, the player in room 1, a carrying limit of 3.
void LoadWorld(TestEngine& t) {
  t.SetColumns(80);
  DatabaseText database;
  database.maxCarry = 3;
  database.items = std::vector<ItemRow>(5, ItemRow{"thing", 1});
  database.rooms = std::vector<RoomRow>(6);
  // Room 2 is the only room with values of its own: north leads to 1, east to 3, the text code is
  // 130 and the picture 7. The exit test below reads these numbers back, so a change here must be
  // made there too.
  database.rooms[2] = RoomRow{{1, 0, 3, 0, 0, 0}, 130, 7};
  t.Load(database.Text());
}

// The limit is compared with the number of items carried before the take. With items 1 and 2
// carried at limit 3, the count 2 is below 3, so the take succeeds and the variable ends at 3.
// With three carried, 3 is not below 3, and the take is refused with the count left at 3.
TEST(ItemCommandsTest, GetItemCarryingLimit) {
  struct Case {
    const char* name;
    int limit;
    std::vector<int> carried;  // items carried beforehand
    bool refused;
    int countAfter;  // the carried-count variable afterwards
  };
  const Case cases[] = {
      {"three carried at limit 3", 3, {1, 2, 3}, true, 3},
      {"two carried at limit 3", 3, {1, 2}, false, 3},
      {"item 0 is not counted", 3, {0, 1, 2}, false, 3},
      {"limit 0 refuses every item", 0, {}, true, 0},
      {"the item itself already carried counts", 1, {4}, true, 1},
  };
  for (const Case& c : cases) {
    TestEngine t;
    LoadWorld(t);
    GameState& state = t->state();
    state.SetVar(kMaxCarryVar, c.limit);
    // No case expects 99, so a right count afterwards shows that GetItem counts the carried items
    // afresh instead of adjusting the old value.
    state.SetVar(kCarriedCountVar, 99);
    for (int item : c.carried) state.SetLocation(item, kCarried);

    const HandlerExit exit = RunCommand(t.engine(), &commands::GetItem, {4});
    EXPECT_EQ(state.Var(kCarriedCountVar), c.countAfter) << c.name;
    if (c.refused) {
      EXPECT_EQ(exit, HandlerExit::EndRule) << c.name;
      // The refusal comes before the item argument is read. That does no harm, because EndRule
      // drops the rest of the rule and the unread argument with it.
      EXPECT_EQ(ArgumentsRead(t.engine()), 0) << c.name << ": the item is not fetched";
      EXPECT_EQ(t.Output(), "I've too much to carry. Try -TAKE INVENTORY-\n") << c.name;
    } else {
      EXPECT_EQ(exit, HandlerExit::Next) << c.name;
      EXPECT_EQ(state.Location(4), kCarried) << c.name;
      EXPECT_EQ(t.Output(), "") << c.name;
    }
  }
}

TEST(ItemCommandsTest, GetItemAlwaysIgnoresTheLimit) {
  TestEngine t;
  LoadWorld(t);
  // At limit 0 GetItem refuses even the first item, so success here shows that the limit plays no
  // part.
  t->state().SetVar(kMaxCarryVar, 0);
  EXPECT_EQ(RunCommand(t.engine(), &commands::GetItemAlways, {4}), HandlerExit::Next);
  EXPECT_EQ(t->state().Location(4), kCarried);
}

// Each case: the handler and its arguments, then item locations and variables afterwards.
TEST(ItemCommandsTest, MovingItems) {
  struct Case {
    const char* name;
    Handler handler;
    std::vector<int> arguments;
    std::vector<std::pair<int, int>> locations;  // item, location afterwards
    std::vector<std::pair<int, int>> variables;  // variable, value afterwards
  };
  // Beforehand: item 1 carried, item 2 in room 5, items 0, 3, 4 in room 1; the player in room 3.
  const Case cases[] = {
      {"DropItem", &commands::DropItem, {1}, {{1, 3}}, {}},
      {"DropItem of the noun's item", &commands::DropItem, {998}, {{2, 3}}, {}},
      {"DestroyItem", &commands::DestroyItem, {3}, {{3, kNowhere}}, {}},
      {"PutItem", &commands::PutItem, {3, 5}, {{3, 5}}, {}},
      {"SwapItems", &commands::SwapItems, {1, 2}, {{1, 5}, {2, kCarried}}, {}},
      {"PutWith", &commands::PutWith, {3, 2}, {{3, 5}, {2, 5}}, {}},
      {"PutWith a carried item", &commands::PutWith, {3, 1}, {{3, kCarried}}, {}},
      {"GetItemLoc", &commands::GetItemLoc, {2, 20}, {}, {{20, 5}}},
      {"GetItemLoc carried", &commands::GetItemLoc, {1, 20}, {}, {{20, kCarried}}},
      {"an item above LastItem within the table acts", &commands::PutItem, {100, 4}, {{100, 4}}, {}},
      {"an item outside the table is nowhere", &commands::GetItemLoc, {300, 20}, {}, {{20, 0}}},
  };
  for (const Case& c : cases) {
    TestEngine t;
    LoadWorld(t);
    GameState& state = t->state();
    state.SetLocation(1, kCarried);
    state.SetLocation(2, 5);
    // The player stands in room 3, where no item lies beforehand, so an item found there
    // afterwards was put there by DropItem.
    state.SetVar(kRoomVar, 3);
    // The argument 998 stands for the item in this variable, so the case that drops 998 moves item
    // 2 from room 5 to room 3.
    state.SetVar(kNounItemVar, 2);
    // GetItemLoc must overwrite the 77. For item 300 the expected 0 is therefore a value it wrote,
    // not one left over.
    state.SetVar(20, 77);
    EXPECT_EQ(RunCommand(t.engine(), c.handler, c.arguments), HandlerExit::Next) << c.name;
    // A handler that reads too few or too many arguments would make the rule's next command start
    // at the wrong integer. A large number such as 300 still counts as one argument.
    EXPECT_EQ(ArgumentsRead(t.engine()), static_cast<int>(c.arguments.size())) << c.name;
    for (auto [item, location] : c.locations) EXPECT_EQ(state.Location(item), location) << c.name;
    for (auto [variable, value] : c.variables) EXPECT_EQ(state.Var(variable), value) << c.name;
  }
}

// An item number outside the table reads as lying nowhere and keeps no location.
TEST(ItemCommandsTest, ItemsOutsideTheTable) {
  for (int item : {129, 300, -1}) {
    TestEngine t;
    LoadWorld(t);
    GameState& state = t->state();
    // This is a copy of the whole table, so a write that strays into another item's location shows
    // up in the comparison below.
    const auto before = state.ItemLocation;
    state.SetVar(kNounItemVar, item);  // 998 is the only way to a negative item number
    RunCommand(t.engine(), &commands::GetItemAlways, {998});
    RunCommand(t.engine(), &commands::DropItem, {998});
    RunCommand(t.engine(), &commands::PutItem, {998, 4});
    EXPECT_EQ(state.ItemLocation, before) << item;
    // The swap comes after the comparison because it does change the table. The outside item reads
    // as nowhere, so item 1 goes from room 1 to nowhere, while the room 1 meant for the outside
    // item is dropped.
    RunCommand(t.engine(), &commands::SwapItems, {998, 1});
    EXPECT_EQ(state.Location(1), kNowhere) << item;
  }
}

TEST(ItemCommandsTest, GotoRoomAlwaysRaisesTheRoomChangedFlag) {
  for (int room : {1, 4}) {
    TestEngine t;
    LoadWorld(t);
    // The player already stands in room 1, so the first case is a move to the same room, and the
    // flag must go up even then.
    EXPECT_EQ(t->state().Var(kRoomVar), 1);
    RunCommand(t.engine(), &commands::GotoRoom, {room});
    EXPECT_EQ(t->state().Var(kRoomVar), room);
    EXPECT_EQ(t->state().Flag(kRoomChangedFlag), kTrue) << room;
    EXPECT_EQ(t.Output(), "") << "nothing is printed";
  }
}

// GetExit p, q, r: V(p) := field V(r) of room V(q). SetExit p, q, r: field V(q) of room
// V(p) := V(r). Variable 10 holds the room, 11 the field, 12 the value.
TEST(ItemCommandsTest, ExitsAreAddressedThroughVariables) {
  struct Case {
    int room;
    int field;
    int expected;
  };
  const Case reads[] = {
      {2, 0, 1},    // north
      {2, 2, 3},    // east
      {2, 6, 130},  // the room's text code
      {2, 7, 7},    // its picture
      {150, 0, 0},  // no such room
      {2, 8, 0},    // no such field
  };
  for (const Case& c : reads) {
    TestEngine t;
    LoadWorld(t);
    GameState& state = t->state();
    state.SetVar(10, c.room);
    state.SetVar(11, c.field);
    // The arguments are variable numbers, not the values themselves. For the case {2, 2},
    // variables 10 and 11 both hold 2, so field 2 of room 2, its east exit 3, lands in variable
    // 20.
    RunCommand(t.engine(), &commands::GetExit, {20, 10, 11});
    EXPECT_EQ(state.Var(20), c.expected) << c.room << " " << c.field;
  }

  TestEngine t;
  LoadWorld(t);
  GameState& state = t->state();
  state.SetVar(10, 2);
  state.SetVar(11, kRoomPictureField);
  state.SetVar(12, 9);
  RunCommand(t.engine(), &commands::SetExit, {10, 11, 12});
  EXPECT_EQ(state.RoomField(2, kRoomPictureField), 9);

  // Copied after the valid write, so the new picture 9 belongs to the state that the writes below
  // must leave alone.
  const auto table = state.RoomTable;
  // Room and field are each tried above and below their range while the other stays valid. The
  // first element spells out std::pair because the list's element type is deduced from it.
  for (auto [room, field] : {std::pair{101, 0}, {2, 8}, {-1, 0}, {2, -1}}) {
    state.SetVar(10, room);
    state.SetVar(11, field);
    RunCommand(t.engine(), &commands::SetExit, {10, 11, 12});
  }
  EXPECT_EQ(state.RoomTable, table) << "writes outside the room table are dropped";
}

}  // namespace
}  // namespace talework
