// The layout of small geographies: where the rooms stand, how the lines run, what the
// marks say; and layouts of bad rooms that must still be sound.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "map/ExitLinks.h"
#include "map/MapFixture.h"
#include "map/MapLayout.h"
#include "map/MapText.h"

namespace talework {
namespace {

using test::CellOf;
using test::Geography;
using test::LineOf;

GridSpot Offset(const MapLayout& layout, int from, int to) {
  const GridSpot a = CellOf(layout, from);
  const GridSpot b = CellOf(layout, to);
  return {b.column - a.column, b.row - a.row};
}

struct GeographyCase {
  const char* name;
  RoomGraph graph;
  std::function<void(const MapLayout&)> expect;
};

TEST(MapLayoutTest, SmallGeographies) {
  const GeographyCase cases[] = {
      {"a line east", Geography({"e2", "w1 e3", "w2"}),
       [](const MapLayout& map) {
         EXPECT_EQ(Offset(map, 1, 2), (GridSpot{1, 0}));
         EXPECT_EQ(Offset(map, 2, 3), (GridSpot{1, 0}));
         for (const MapConnection& line : map.connections) EXPECT_TRUE(line.Straight() && !line.OneWay());
         EXPECT_EQ(map.connections.size(), 2u);
       }},
      {"a loop closes as a square", Geography({"e2 s4", "w1 s3", "n2 w4", "e3 n1"}),
       [](const MapLayout& map) {
         EXPECT_EQ(Offset(map, 1, 2), (GridSpot{1, 0}));
         EXPECT_EQ(Offset(map, 1, 3), (GridSpot{1, 1}));
         EXPECT_EQ(Offset(map, 1, 4), (GridSpot{0, 1}));
         for (const MapConnection& line : map.connections) EXPECT_TRUE(line.Straight());
       }},
      {"a one-way passage has an arrow into the far room", Geography({"e2", ""}),
       [](const MapLayout& map) {
         ASSERT_EQ(map.connections.size(), 1u);
         const MapConnection& line = map.connections[0];
         EXPECT_TRUE(line.OneWay() && line.Straight());
         const GridSpot two = CellOf(map, 2);
         EXPECT_EQ(line.path.back(), MapLayout::Side(two.column, two.row, kWestExit));
       }},
      {"two rooms wanting one cell: one moves and its line bends",
       // Room 3's west exit leads to 1, so it wants the cell east of 1, where 2 stands.
       Geography({"e2", "w1", "w1"}),
       [](const MapLayout& map) {
         EXPECT_EQ(Offset(map, 1, 2), (GridSpot{1, 0}));
         EXPECT_NE(Offset(map, 1, 3), (GridSpot{1, 0}));
         EXPECT_TRUE(LineOf(map, 1, kEastExit)->Straight());
         const MapConnection* bent = LineOf(map, 3, kWestExit);
         ASSERT_NE(bent, nullptr);
         EXPECT_TRUE(bent->OneWay() && !bent->Straight());
       }},
      {"exits that disagree with the grid: one bent line both ways",
       // North from 1 and then east leads back to 1.
       Geography({"n2", "e1"}),
       [](const MapLayout& map) {
         ASSERT_EQ(map.connections.size(), 1u);
         const MapConnection& line = map.connections[0];
         EXPECT_EQ(line.toDirection, kEastExit);
         EXPECT_FALSE(line.Straight());
         EXPECT_EQ(Offset(map, 1, 2), (GridSpot{0, -1}));
       }},
      {"up and down are marks, and the room above is a level of its own", Geography({"u2 e3", "d1", "w1"}),
       [](const MapLayout& map) {
         EXPECT_EQ(map.Find(1)->exits[kUpExit], (MapExit{ExitMark::Linked, 2}));
         EXPECT_EQ(map.Find(2)->exits[kDownExit], (MapExit{ExitMark::Linked, 1}));
         EXPECT_EQ(map.connections.size(), 1u);  // 1 and 3 only
         const MapBlock& above = map.blocks[static_cast<std::size_t>(map.Find(2)->block)];
         EXPECT_EQ(above.level, 1);
         EXPECT_EQ(above.reachedFrom, 1);
         EXPECT_NE(map.Find(1)->block, map.Find(2)->block);
         EXPECT_EQ(map.blocks[static_cast<std::size_t>(map.Find(1)->block)].level, 0);
       }},
      {"levels down stand west, levels up east", Geography({"d2 u3", "u1", "d1"}),
       [](const MapLayout& map) {
         EXPECT_LT(CellOf(map, 2).column, CellOf(map, 1).column);
         EXPECT_GT(CellOf(map, 3).column, CellOf(map, 1).column);
         EXPECT_EQ(CellOf(map, 2).row, CellOf(map, 1).row);
       }},
      {"an exit back into the room and exits to no room are marks", Geography({"n1 e99 s-5 u1", "w1", ""}),
       [](const MapLayout& map) {
         const MapCell& one = *map.Find(1);
         EXPECT_EQ(one.exits[kNorthExit], (MapExit{ExitMark::Itself, 1}));
         EXPECT_EQ(one.exits[kEastExit], (MapExit{ExitMark::NoRoom, 99}));
         EXPECT_EQ(one.exits[kSouthExit], (MapExit{ExitMark::NoRoom, -5}));
         EXPECT_EQ(one.exits[kUpExit], (MapExit{ExitMark::Itself, 1}));
         ASSERT_EQ(map.connections.size(), 1u);  // 2's one-way exit west
         EXPECT_TRUE(map.connections[0].OneWay());
       }},
      {"rooms no exit reaches from the start are marked", Geography({"e2", "w1", "e1"}),
       [](const MapLayout& map) {
         EXPECT_FALSE(map.Find(1)->unreachable);
         EXPECT_FALSE(map.Find(2)->unreachable);
         EXPECT_TRUE(map.Find(3)->unreachable);  // its exit leads out, none leads in
         EXPECT_TRUE(map.Find(1)->start);
       }},
  };
  for (const GeographyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MapLayout layout = LayOutWholeMap(c.graph);
    test::ExpectSound(layout, c.graph);
    c.expect(layout);
  }
}

TEST(MapLayoutTest, StubsRunOneStepOutOfTheSideOfTheirExit) {
  // 1: north into itself, south and east to no room, west to 3, up into itself (a mark, not
  // a stub); 2's exit west to 1 is a line. The player has seen 1 and 2 only.
  const RoomGraph graph = Geography({"n1 s-5 e99 w3 u1", "w1", ""});
  RoomSet visited;
  visited.Add(1);
  visited.Add(2);
  const MapExit itself{ExitMark::Itself, 1};
  const MapExit open{ExitMark::Open, 0};
  const struct {
    const char* name;
    MapLayout layout;
    std::vector<std::pair<int, MapExit>> stubs;  // direction and exit, in the exits' order
  } cases[] = {
      {"the author's map: west is a line to 3",
       LayOutWholeMap(graph),
       {{kNorthExit, itself}, {kSouthExit, {ExitMark::NoRoom, -5}}, {kEastExit, {ExitMark::NoRoom, 99}}}},
      {"the player's map: every way but into itself leads out of sight",
       LayOutPlayerMap(graph, visited, RoomSet{}, 1),
       {{kNorthExit, itself}, {kSouthExit, open}, {kEastExit, open}, {kWestExit, open}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GridSpot one = CellOf(c.layout, 1);
    const MapPoint m = MapLayout::Middle(one.column, one.row);
    // The side of the room, then one step out: north is y - 1, east x + 1.
    const std::array<std::pair<MapPoint, MapPoint>, kCompassDirections> ends = {{
        {{m.x, m.y - 1}, {m.x, m.y - 2}},
        {{m.x, m.y + 1}, {m.x, m.y + 2}},
        {{m.x + 1, m.y}, {m.x + 2, m.y}},
        {{m.x - 1, m.y}, {m.x - 2, m.y}},
    }};
    std::vector<MapStub> expected;
    for (const auto& [direction, exit] : c.stubs) {
      const auto& [from, to] = ends[static_cast<std::size_t>(direction)];
      expected.push_back({direction, exit, from, to});
    }
    EXPECT_EQ(ExitStubs(*c.layout.Find(1)), expected);
    EXPECT_TRUE(ExitStubs(*c.layout.Find(2)).empty());
  }
}

TEST(MapLayoutTest, PairsAnExitWithTheOppositeWayBackFirst) {
  // 1 north and east both lead to 2; 2 leads back west only: east pairs with west, and
  // north stays one-way, though it comes first.
  const RoomGraph graph = Geography({"n2 e2", "w1"});
  RoomSet all;
  all.Add(1);
  all.Add(2);
  const std::vector<ExitLink> links = LinkExits(graph, all);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0], (ExitLink{1, kNorthExit, 2, -1}));
  EXPECT_EQ(links[1], (ExitLink{1, kEastExit, 2, kWestExit}));
}

TEST(MapLayoutTest, TextShowsBoxesLinesArrowsAndMarks) {
  // 1 and 2 both ways; one way 1 to 3 and 3 to 4; 2 east to 6, which leads back north; up
  // from 4 to 5; 1 west into itself and north to no room.
  const RoomGraph graph = Geography({"e2 s3 w1 n99", "w1 s4 e6", "e4", "n2 u5", "d4", "n2"});
  EXPECT_EQ("\n" + MapText(LayOutWholeMap(graph), {.labelWidth = 12}), R"(

           !                          ┌────────┐
    ┌1─────┴─────┐    ┌2───────────┐  │ ┌6─────┴─────┐
  ○─┤Room 1      ├────┤Room 2      ├──┘ │Room 6      │
    └──────┬─────┘    └──────┬─────┘    └────────────┘
           │                 │                                              level +1
           ↓                 │
    ┌3─────┴─────┐    ┌4─────┴───▲5┐                                        ┌5───────────┐
    │Room 3      ├───→┤Room 4      │                                        │Room 5      │
    └────────────┘    └────────────┘                                        └──────────▼4┘
)");
  // The player has seen 1 and 2 and stands in 2: the other ways are open stubs.
  RoomSet visited;
  visited.Add(1);
  visited.Add(2);
  EXPECT_EQ("\n" + MapText(LayOutPlayerMap(graph, visited, RoomSet{}, 2), {.labelWidth = 12}), R"(

           ?
    ┌1─────┴─────┐    ┌2@──────────┐
  ○─┤Room 1      ├────┤Room 2      ├─?
    └──────┬─────┘    └──────┬─────┘
           ?                 ?
)");
}

// Bad rooms: whatever the exits, the layout is sound and ends.
TEST(MapLayoutTest, BadRoomsGiveASoundMap) {
  RoomGraph maze;  // every exit of a full room table set, some outside it, some loops
  maze.startRoom = 1;
  maze.rooms.resize(kMaxRoom + 1);
  unsigned seed = 12345;
  for (int room = 1; room <= kMaxRoom; ++room) {
    for (int& exit : maze.rooms[static_cast<std::size_t>(room)].exits) {
      seed = seed * 1103515245 + 12345;
      exit = static_cast<int>((seed >> 16) % 112) - 4;  // -4 to 107
    }
  }
  const struct {
    const char* name;
    RoomGraph graph;
  } cases[] = {
      {"no rooms", RoomGraph{}},
      {"only room 0", Geography({})},
      {"a start room outside the table",
       [] {
         RoomGraph graph = Geography({"e2", "w1"});
         graph.startRoom = 500;
         return graph;
       }()},
      {"extreme exits", Geography({"n32767 s-32768 e0 w1 u2 d2", "n1 s1 e1 w1 u1 d1"})},
      {"every exit of a full table", maze},
      {"a full table without exits",
       [] {
         RoomGraph graph;
         graph.rooms.resize(kMaxRoom + 1);
         return graph;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MapLayout layout = LayOutWholeMap(c.graph);
    test::ExpectSound(layout, c.graph);
    EXPECT_EQ(layout.cells.size(), static_cast<std::size_t>(std::max(c.graph.LastRoom(), 0)));
    // About square, not a column of a hundred boxes.
    const int side = 2 * static_cast<int>(std::ceil(std::sqrt(c.graph.rooms.size()))) + 4;
    EXPECT_LE(std::max(layout.columns, layout.rows), side) << layout.columns << " x " << layout.rows;
    RoomSet some;
    for (int room = 1; room <= c.graph.LastRoom(); room += 3) some.Add(room);
    test::ExpectSound(LayOutPlayerMap(c.graph, some, RoomSet{}, 1), c.graph);
    MapText(layout);  // and draws
  }
}

}  // namespace
}  // namespace talework
