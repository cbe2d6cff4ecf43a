// The player's map: only the rooms visited, open stubs for the ways not taken, nothing
// about the rooms not visited; and exits the game changed after the database was read.

#include <gtest/gtest.h>

#include <vector>

#include "map/MapFixture.h"
#include "map/MapLayout.h"
#include "map/MapText.h"
#include "support/DatabaseText.h"
#include "world/DatabaseLoader.h"

namespace talework {
namespace {

using test::Geography;

RoomSet Rooms(std::initializer_list<int> rooms) {
  RoomSet set;
  for (const int room : rooms) set.Add(room);
  return set;
}

// 1 meadow, 2 hall east of it, 3 a secret vault east of the hall, 4 a dark cellar below
// the hall with a way on to 5.
RoomGraph Cottage() {
  RoomGraph graph = Geography({"e2", "w1 e3 d4", "w2", "u2 e5", "w4"});
  graph.rooms[3].text = "secret vault of the kings";
  graph.rooms[4].text = "*A dark cellar";
  return graph;
}

TEST(PlayerMapTest, ShowsOnlyVisitedRoomsAndOpenStubs) {
  const RoomGraph graph = Cottage();
  const MapLayout map = LayOutPlayerMap(graph, Rooms({1, 2}), RoomSet{}, 2);
  test::ExpectSound(map, graph);
  ASSERT_EQ(map.cells.size(), 2u);
  EXPECT_EQ(map.Find(3), nullptr);
  const MapCell& hall = *map.Find(2);
  EXPECT_TRUE(hall.here);
  EXPECT_EQ(hall.exits[kEastExit], (MapExit{ExitMark::Open, 0}));  // not where it leads
  EXPECT_EQ(hall.exits[kDownExit], (MapExit{ExitMark::Open, 0}));
  EXPECT_EQ(hall.exits[kWestExit], (MapExit{ExitMark::Linked, 1}));
  ASSERT_EQ(map.connections.size(), 1u);
  const std::string text = MapText(map);
  EXPECT_EQ(text.find("vault"), std::string::npos) << text;
  EXPECT_EQ(text.find('3'), std::string::npos) << text;
  EXPECT_NE(text.find('?'), std::string::npos) << text;
}

TEST(PlayerMapTest, ADarkRoomShowsNoDetail) {
  const RoomGraph graph = Cottage();
  const MapLayout map = LayOutPlayerMap(graph, Rooms({1, 2, 4}), Rooms({4}), 4);
  test::ExpectSound(map, graph);
  const MapCell& cellar = *map.Find(4);
  EXPECT_TRUE(cellar.dark);
  EXPECT_EQ(cellar.label, "");
  EXPECT_EQ(cellar.description, "");
  EXPECT_EQ(cellar.exits[kEastExit], MapExit{});                     // the way on to 5 is not seen
  EXPECT_EQ(cellar.exits[kUpExit], (MapExit{ExitMark::Linked, 2}));  // the way it was entered
  EXPECT_EQ(MapText(map).find("dark cellar"), std::string::npos);
  // Seen lit, the room shows its label and its way on.
  const MapLayout lit = LayOutPlayerMap(graph, Rooms({1, 2, 4}), RoomSet{}, 4);
  EXPECT_EQ(lit.Find(4)->label, "Dark cellar");
  EXPECT_EQ(lit.Find(4)->exits[kEastExit], (MapExit{ExitMark::Open, 0}));
}

TEST(PlayerMapTest, UsesTheExitsAsTheGameHasChangedThem) {
  // Room 3 has no way in in the file; the game opens one east from room 1.
  test::DatabaseText database;
  database.messages.resize(56);
  database.messages[53] = "meadow";
  database.messages[54] = "hall";
  database.messages[55] = "*The hidden garden";
  constexpr int kTextCode = 53 + kHighMessageOffset;  // room texts are high message codes
  database.rooms = {test::RoomRow{},
                    {{0, 0, 0, 0, 0, 0}, kTextCode},
                    {{0, 0, 0, 0, 0, 0}, kTextCode + 1},
                    {{0, 0, 0, 2, 0, 0}, kTextCode + 2}};
  World world;
  ParseDatabase("ADV01.DAT", database.Text(), world);
  EXPECT_TRUE(LayOutWholeMap(RoomsOf(world)).Find(3)->unreachable);

  world.state.SetRoomField(1, kEastExit, 3);
  const RoomGraph graph = RoomsOf(world);
  const MapLayout whole = LayOutWholeMap(graph);
  EXPECT_FALSE(whole.Find(3)->unreachable);
  EXPECT_EQ(whole.Find(3)->label, "Hidden garden");
  const MapConnection* opened = test::LineOf(whole, 1, kEastExit);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->to, 3);
  EXPECT_TRUE(opened->OneWay());

  const MapLayout played = LayOutPlayerMap(graph, Rooms({1, 3}), RoomSet{}, 3);
  test::ExpectSound(played, graph);
  EXPECT_EQ(played.Find(1)->exits[kEastExit], (MapExit{ExitMark::Linked, 3}));
  EXPECT_EQ(played.Find(3)->exits[kWestExit], (MapExit{ExitMark::Open, 0}));  // to the hall, not visited
}

// What a player's map shows of small geographies, whatever the layout's details.
TEST(PlayerMapTest, ShowsWhatWasSeenOfSmallGeographies) {
  const struct {
    const char* what;
    std::initializer_list<std::string> rows;
    std::initializer_list<int> visited;
    std::initializer_list<int> dark;
    int here;
    std::vector<int> shown;  // the rooms on the map, in order
    int stubs;               // exits shown as open stubs (compass and up or down)
    int lines;
    int oneWay;
    int bent;
  } cases[] = {
      {"a line, walked to its third room",
       {"e2", "w1 e3", "w2 e4", "w3"},
       {1, 2, 3},
       {},
       3,
       {1, 2, 3},
       1,
       2,
       0,
       0},
      {"a loop walked round",
       {"e2 s4", "w1 s3", "n2 w4", "e3 n1"},
       {1, 2, 3, 4},
       {},
       4,
       {1, 2, 3, 4},
       0,
       4,
       0,
       0},
      {"a loop half walked", {"e2 s4", "w1 s3", "n2 w4", "e3 n1"}, {1, 2}, {}, 2, {1, 2}, 2, 1, 0, 0},
      {"a one-way passage", {"e2", "n3", "s2"}, {1, 2}, {}, 2, {1, 2}, 1, 1, 1, 0},
      {"two rooms that want one cell", {"e2 n3", "w1 n3", "s1"}, {1, 2, 3}, {}, 1, {1, 2, 3}, 0, 3, 1, 1},
      {"up and down", {"e2", "w1 u3", "d2 e4", "w3"}, {1, 2, 3}, {}, 3, {1, 2, 3}, 1, 1, 0, 0},
      {"an exit down not taken", {"e2", "w1 d3", "u2"}, {1, 2}, {}, 2, {1, 2}, 1, 1, 0, 0},
      {"a dark room shows no way on", {"e2", "w1 e3 n4", "w2", "s2"}, {1, 2}, {2}, 2, {1, 2}, 0, 1, 0, 0},
      {"a dark room left again", {"e2", "w1 e3", "w2"}, {1, 2, 3}, {2}, 1, {1, 2, 3}, 0, 2, 0, 0},
      {"nothing visited", {"e2", "w1"}, {}, {}, 0, {}, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const RoomGraph graph = Geography(c.rows);
    RoomSet visited;
    RoomSet dark;
    for (const int room : c.visited) visited.Add(room);
    for (const int room : c.dark) dark.Add(room);
    const MapLayout map = LayOutPlayerMap(graph, visited, dark, c.here);
    test::ExpectSound(map, graph);
    std::vector<int> shown;
    int stubs = 0;
    for (const MapCell& cell : map.cells) {
      shown.push_back(cell.room);
      EXPECT_EQ(cell.here, cell.room == c.here) << c.what << ", room " << cell.room;
      EXPECT_EQ(cell.dark, dark.Has(cell.room)) << c.what << ", room " << cell.room;
      EXPECT_EQ(cell.label.empty(), cell.dark) << c.what << ", room " << cell.room;
      for (const MapExit& exit : cell.exits) {
        stubs += exit.mark == ExitMark::Open ? 1 : 0;
        // Nothing names a room the player has not been in.
        if (exit.mark != ExitMark::None) {
          EXPECT_TRUE(exit.room == 0 || visited.Has(exit.room)) << c.what;
        }
      }
    }
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(stubs, c.stubs) << c.what;
    EXPECT_EQ(static_cast<int>(map.connections.size()), c.lines) << c.what;
    int oneWay = 0;
    int bent = 0;
    for (const MapConnection& line : map.connections) {
      oneWay += line.OneWay() ? 1 : 0;
      bent += line.Straight() ? 0 : 1;
    }
    EXPECT_EQ(oneWay, c.oneWay) << c.what;
    EXPECT_EQ(bent, c.bent) << c.what;
  }
}

}  // namespace
}  // namespace talework
