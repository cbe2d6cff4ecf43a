/*
 * Builds small room graphs from rows of exits and checks finished layouts against them.
 * ExpectSound takes a layout together with the graph it was made from: it checks the cells, hands
 * each line to ExpectLineSound while counting the exits that line serves, and last compares counts
 * and marks with the graph's exits. The counting must be complete before that last pass.
 */
#include "map/MapFixture.h"

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "map/GridPlacement.h"

namespace talework::test {

RoomGraph Geography(std::initializer_list<std::string> rows) {
  RoomGraph graph;
  graph.startRoom = 1;
  // Slot 0 is a filler, so the first row becomes room 1 and the table's size is the next room's
  // number.
  graph.rooms.resize(1);
  for (const std::string& row : rows) {
    MapRoom room;
    room.text = "*Room " + std::to_string(graph.rooms.size());
    std::istringstream exits(row);
    std::string exit;
    while (exits >> exit) {
      // The letter's place in "nsewud" is the index of the exit: "e2" finds 2 and sets exits[2] to
      // room 2. A letter without a number makes std::stoi throw.
      const std::size_t direction = std::string("nsewud").find(exit[0]);
      if (direction == std::string::npos) throw std::invalid_argument("no direction: " + exit);
      room.exits[direction] = std::stoi(exit.substr(1));
    }
    graph.rooms.push_back(room);
  }
  return graph;
}

GridSpot CellOf(const MapLayout& layout, int room) {
  const MapCell* cell = layout.Find(room);
  EXPECT_NE(cell, nullptr) << "room " << room << " is not on the map";
  // EXPECT_NE lets the test run on, so a missing room needs a spot that can be returned without
  // reading the null cell.
  return cell == nullptr ? GridSpot{-99, -99} : GridSpot{cell->column, cell->row};
}

const MapConnection* LineOf(const MapLayout& layout, int room, int direction) {
  for (const MapConnection& line : layout.connections) {
    if ((line.from == room && line.fromDirection == direction) ||
        (line.to == room && line.toDirection == direction)) {
      return &line;
    }
  }
  return nullptr;
}

namespace {

// A box covers the three by three lattice points around its middle, its sides included.
bool InBox(const MapCell& cell, MapPoint point) {
  const MapPoint middle = MapLayout::Middle(cell.column, cell.row);
  return std::abs(point.x - middle.x) <= 1 && std::abs(point.y - middle.y) <= 1;
}

void ExpectLineSound(const MapLayout& layout, const MapConnection& line) {
  const MapCell* from = layout.Find(line.from);
  const MapCell* to = layout.Find(line.to);
  // ASSERT leaves this function alone; ExpectSound goes on to the next line.
  ASSERT_TRUE(from != nullptr && to != nullptr) << line.from << " to " << line.to;
  ASSERT_GE(line.path.size(), 2u);
  EXPECT_EQ(line.path.front(), MapLayout::Side(from->column, from->row, line.fromDirection));
  if (!line.OneWay()) {
    EXPECT_EQ(line.path.back(), MapLayout::Side(to->column, to->row, line.toDirection));
  }
  // A one-way line has no exit at its far end, so ending on whichever side of the room is enough.
  bool endsOnSide = false;
  for (int side = 0; side < kCompassDirections; ++side) {
    endsOnSide |= line.path.back() == MapLayout::Side(to->column, to->row, side);
  }
  EXPECT_TRUE(endsOnSide) << "the line from " << line.from << " ends off room " << line.to << "'s sides";
  for (std::size_t i = 1; i < line.path.size(); ++i) {
    const MapPoint a = line.path[i - 1];
    const MapPoint b = line.path[i];
    ASSERT_TRUE(a.x == b.x || a.y == b.y) << "a diagonal step in the line from " << line.from;
    // The signs of the step: from (1,4) to (1,2) gives dx 0 and dy -1. With no diagonals, the walk
    // lands exactly on b.
    const int dx = (b.x > a.x) - (b.x < a.x);
    const int dy = (b.y > a.y) - (b.y < a.y);
    for (MapPoint p = a; p != b;) {
      // Moving before checking skips the path's first point, and the break below its last: both
      // lie on a room's side, which InBox counts as inside.
      p = {p.x + dx, p.y + dy};
      EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= kLatticePitch * layout.columns + 1 &&
                  p.y <= kLatticePitch * layout.rows + 1);
      if (p == line.path.back()) break;
      for (const MapCell& cell : layout.cells) {
        EXPECT_FALSE(InBox(cell, p)) << "the line from " << line.from << " to " << line.to << " crosses room "
                                     << cell.room;
      }
    }
  }
}

}  // namespace

void ExpectSound(const MapLayout& layout, const RoomGraph& graph) {
  std::set<std::pair<int, int>> cells;
  for (const MapCell& cell : layout.cells) {
    EXPECT_TRUE(cells.insert({cell.column, cell.row}).second) << "room " << cell.room << " shares a cell";
    EXPECT_TRUE(cell.column >= 0 && cell.row >= 0 && cell.column < layout.columns && cell.row < layout.rows);
  }
  std::map<std::pair<int, int>, int> uses;  // room and direction: lines that show the exit
  for (const MapConnection& line : layout.connections) {
    ExpectLineSound(layout, line);
    ++uses[{line.from, line.fromDirection}];
    if (!line.OneWay()) ++uses[{line.to, line.toDirection}];
  }
  for (const MapCell& cell : layout.cells) {
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      const int to = graph.Room(cell.room).exits[static_cast<std::size_t>(direction)];
      const bool linked = to != cell.room && graph.IsRoom(to) && layout.Find(to) != nullptr;
      const MapExit& exit = cell.exits[static_cast<std::size_t>(direction)];
      EXPECT_EQ(exit.mark == ExitMark::Linked, linked) << "room " << cell.room << " direction " << direction;
      if (linked) {
        EXPECT_EQ(exit.room, to);
      }
      if (direction < kCompassDirections) {
        // An exit without a line reads as 0 here, since the map's operator[] adds missing keys
        // with zero.
        EXPECT_EQ((uses[{cell.room, direction}]), linked ? 1 : 0)
            << "room " << cell.room << " direction " << direction;
      }
    }
  }
}

}  // namespace talework::test
