#pragma once
// The map as a plain value: rooms in the cells of a grid (north up, east right), the
// connections between them as lines on the grid, and marks for what no line shows. The
// window, the terminal, the page and taletool draw it; nothing here draws.
//
// How it is laid out:
// - Rooms joined by compass exits (north, south, east, west) form a block. A block is laid
//   out from its first room outwards, each room put where the exits of the rooms placed
//   already want it (one cell north of the room whose north exit leads to it). When that
//   cell is taken, or the exits disagree, the room goes to the free cell nearest to where
//   they want it, a step to the side preferred to one further on, and its lines bend.
// - Up and down are marks on the room naming the room they lead to, not lines. A block
//   reached from another by up or down is a level of its own. A small one stands in the
//   free part of the grid nearest to the room it is reached from, a free cell all round
//   it, level with that room where it can be (east of it for a level up, west for a level
//   down). A block with no such place stands in a column of its own level, level with the
//   room it is reached from where the column has room; the levels' columns stand side by
//   side, the lowest on the left. Blocks that up and down do not join to the first stand
//   in rows below it, left to right.
// - Lines run in the gutters between the cells, leave a room on the side of its exit and
//   enter the other room on the side of the exit that leads back; a one-way line enters
//   where it bends least, on a side the room uses for no exit of its own.

#include <array>
#include <string>
#include <vector>

#include "map/RoomGraph.h"
#include "world/World.h"

namespace talework {

// The lattice the lines run on: five steps to a cell. In the cell of column c, x = 5c and
// 5c + 1 are the two lanes of the gutter west of it, 5c + 2 the room's west side, 5c + 3
// its middle and 5c + 4 its east side; the rows alike, from north to south. The lattice
// spans 0 to 5 * columns + 1 (the last two lanes lie east of the last column). Two lanes
// to a gutter let the lines of two rooms that face each other pass without meeting.
inline constexpr int kLatticePitch = 5;
enum LatticeStep { kOuterLane = 0, kInnerLane = 1, kNearSide = 2, kCellMiddle = 3, kFarSide = 4 };

struct MapPoint {
  int x = 0;
  int y = 0;
  bool operator==(const MapPoint&) const = default;
};

// What a room's exit in one direction shows.
enum class ExitMark {
  None,    // no exit, or none the map may show (a dark room's)
  Linked,  // a link to a room on the map: a line for a compass exit, a mark naming `room` for up and down
  Open,    // to a room the map does not show: an open stub that does not say where it leads
  Itself,  // leads back into the room
  NoRoom,  // names a room outside the table (`room`): a fault of the database
};

struct MapExit {
  ExitMark mark = ExitMark::None;
  int room = 0;  // where it leads; 0 for an open stub
  bool operator==(const MapExit&) const = default;
};

struct MapCell {
  int room = 0;
  int column = 0;
  int row = 0;
  int block = 0;             // index into MapLayout::blocks
  std::string label;         // code page 437; empty for a dark room
  std::string description;   // the sentence the game prints for it; empty for a dark room
  bool dark = false;         // the player saw nothing there
  bool here = false;         // the player is here
  bool start = false;        // the game starts here
  bool unreachable = false;  // no exits lead here from the start room
  std::array<MapExit, kDirectionCount> exits{};
};

struct MapConnection {
  int from = 0;
  int fromDirection = 0;
  int to = 0;
  int toDirection = -1;  // the exit of `to` that leads back; -1 for a one-way exit
  // Lattice points from `from`'s side to `to`'s side, corners only: each step between two
  // is straight along x or y. A one-way line ends with its arrow's tip at `to`.
  std::vector<MapPoint> path;

  bool OneWay() const { return toDirection < 0; }
  // Whether the line runs straight from side to side, as the exits say the rooms lie.
  bool Straight() const { return path.size() == 2; }
};

// A compass exit that the map shows as a short stub out of the room's side, not as a line to
// another room: an open exit, one back into the room, one to a room outside the table. The
// stub runs one lattice step, from the side into the gutter beside it, where its mark goes.
struct MapStub {
  int direction = 0;  // the exit's compass direction
  MapExit exit;
  MapPoint from;  // on the room's side
  MapPoint to;    // a step out, in the gutter
  bool operator==(const MapStub&) const = default;
};

// The stubs of `cell`, in the order of its exits; none for an exit that is a line or shows
// nothing.
std::vector<MapStub> ExitStubs(const MapCell& cell);

// A block: rooms that compass exits join, in a rectangle of cells. A block nested in the
// free part of another's rectangle shares no cell and no neighbouring cell with it.
struct MapBlock {
  int column = 0;
  int row = 0;
  int columns = 0;
  int rows = 0;
  // Levels up from the start room's block (-1: one level down); 0 for a block that up and
  // down do not reach.
  int level = 0;
  // The room of another block whose up or down exit leads here, and the room it leads to;
  // 0 for none.
  int reachedFrom = 0;
  int reachedRoom = 0;
};

struct MapLayout {
  int columns = 0;
  int rows = 0;
  std::vector<MapCell> cells;  // by room number
  std::vector<MapConnection> connections;
  std::vector<MapBlock> blocks;

  // The cell of `room`, or nullptr when the map does not show it.
  const MapCell* Find(int room) const;
  // The lattice point of the middle of a cell, and of its side in a compass direction.
  static MapPoint Middle(int column, int row);
  static MapPoint Side(int column, int row, int direction);
};

// The author's map: every room of the graph and every exit, rooms that exits do not lead
// to from the start room marked unreachable, exits to rooms outside the table marked NoRoom.
// Both maps are made for up to the engine's kMaxRoom rooms (a full table takes some tens of
// milliseconds); the work grows faster than the rooms.
MapLayout LayOutWholeMap(const RoomGraph& graph);

// The player's map: only the `visited` rooms. An exit to a room not visited is an open stub
// that does not say where it leads; an exit to a room outside the table likewise. A `dark`
// room is marked and shows neither label nor description nor stubs. `here` is the
// player's room (0 for none).
MapLayout LayOutPlayerMap(const RoomGraph& graph, const RoomSet& visited, const RoomSet& dark, int here);

}  // namespace talework
