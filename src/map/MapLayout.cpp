/*
 * Turns a room graph into a finished map value, for the author's view or the player's. The two
 * entry points at the end only fill a MapScope, which says what may be shown; LayOut does the rest
 * for both. It links the exits, picks a first room, has the blocks arranged, makes the cells and
 * routes the compass links. Routing comes last because it looks rooms up among the cells, reads
 * their stubs and takes a search window from the blocks.
 */
#include "map/MapLayout.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "map/BlockArrangement.h"
#include "map/ConnectionRouting.h"
#include "map/ExitLinks.h"
#include "map/GridPlacement.h"
#include "map/RoomLabel.h"

namespace talework {
namespace {

// What one map shows and how.
struct MapScope {
  RoomSet shown;
  RoomSet dark;
  RoomSet reachable;  // the author's map: what exits lead to from the start room
  int here = 0;
  bool player = false;
};

// What exit `direction` of a shown room shows on the map.
MapExit ExitShown(const RoomGraph& graph, const MapScope& scope, int room, int direction) {
  const int to = graph.Room(room).exits[static_cast<std::size_t>(direction)];
  if (to == 0) return {};
  const bool hidden = scope.player && scope.dark.Has(room);
  // Tested before `hidden`, so a dark room keeps its links to rooms on the map and loses its other
  // exits: a north exit to shown room 7 gives {Linked, 7}, an east exit to a room not shown gives
  // nothing.
  if (graph.IsRoom(to) && scope.shown.Has(to) && to != room) return {ExitMark::Linked, to};
  if (hidden) return {};
  if (to == room) return {ExitMark::Itself, room};
  // The player's map skips this case and falls through to Open with room 0, which keeps the number
  // of a room outside the table out of it.
  if (!graph.IsRoom(to) && !scope.player) return {ExitMark::NoRoom, to};
  return {ExitMark::Open, 0};
}

MapCell CellFor(const RoomGraph& graph, const MapScope& scope, int room, const PlacedRoom& placed) {
  MapCell cell;
  cell.room = room;
  cell.column = placed.column;
  cell.row = placed.row;
  cell.block = placed.block;
  cell.dark = scope.player && scope.dark.Has(room);
  cell.here = room == scope.here;
  cell.start = room == graph.startRoom;
  // `reachable` stays empty on the player's map; without the first test its rooms would all be
  // marked unreachable.
  cell.unreachable = !scope.player && !scope.reachable.Has(room);
  if (!cell.dark) {
    cell.label = RoomLabel(graph.Room(room).text);
    cell.description = RoomSentence(graph.Room(room).text);
  }
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    cell.exits[static_cast<std::size_t>(direction)] = ExitShown(graph, scope, room, direction);
  }
  return cell;
}

// Where a line for `link` may end on `to`'s box. A line with a way back ends on the side of
// that exit. A one-way line ends best opposite the side it leaves from, and badly on a side
// that already has a line or a stub, which would make two exits look like one.
std::vector<LineGoal> GoalsFor(const ExitLink& link, const MapCell& to, const std::array<bool, 4>& arrived) {
  constexpr int kOtherSideCost = 3;
  constexpr int kUsedSideCost = 30;
  if (!link.OneWay()) {
    return {{MapLayout::Side(to.column, to.row, link.toDirection), OppositeDirection(link.toDirection), 0}};
  }
  std::vector<LineGoal> goals;
  for (int side = 0; side < kCompassDirections; ++side) {
    // Linked exits count as well as stubs. This outranks the opposite side: for a line leaving
    // east, a west side with an exit costs 30 and a free side 3. Used sides stay in the list, so
    // there are goals even when all four are taken.
    const bool used = to.exits[static_cast<std::size_t>(side)].mark != ExitMark::None ||
                      arrived[static_cast<std::size_t>(side)];
    const int cost = used                                            ? kUsedSideCost
                     : side == OppositeDirection(link.fromDirection) ? 0
                                                                     : kOtherSideCost;
    // A line that ends on the west side arrives heading east, hence the opposite direction.
    goals.push_back({MapLayout::Side(to.column, to.row, side), OppositeDirection(side), cost});
  }
  return goals;
}

// The + 1 takes in the second lane beyond the block: columns 2 to 4 give x from 10 to 26, where 25
// and 26 are the lanes east of column 4.
LatticeWindow BlockWindow(const MapBlock& block) {
  return {kLatticePitch * block.column, kLatticePitch * block.row,
          kLatticePitch * (block.column + block.columns) + 1, kLatticePitch * (block.row + block.rows) + 1};
}

// The window a line is first searched in: around its ends, a cell's width to spare.
LatticeWindow NearWindow(MapPoint start, const std::vector<LineGoal>& goals) {
  LatticeWindow window{start.x, start.y, start.x, start.y};
  for (const LineGoal& goal : goals) {
    window = {std::min(window.left, goal.point.x), std::min(window.top, goal.point.y),
              std::max(window.right, goal.point.x), std::max(window.bottom, goal.point.y)};
  }
  return {window.left - kLatticePitch, window.top - kLatticePitch, window.right + kLatticePitch,
          window.bottom + kLatticePitch};
}

// Distance in cells: 3 for rooms two columns and one row apart. Both rooms must have a cell, since
// Find gives nullptr otherwise.
int Length(const ExitLink& link, const MapLayout& layout) {
  const MapCell& a = *layout.Find(link.from);
  const MapCell& b = *layout.Find(link.to);
  return std::abs(a.column - b.column) + std::abs(a.row - b.row);
}

// Routes the compass links, the short ones first: they are the lines that agree with the
// grid, and they keep their straight way through the gutters.
std::vector<MapConnection> RouteLines(const MapLayout& layout, const std::vector<ExitLink>& links) {
  LatticeRouter router(layout.columns, layout.rows);
  for (const MapCell& cell : layout.cells) {
    router.AddRoom(cell.column, cell.row);
    for (const MapStub& stub : ExitStubs(cell)) router.AddStub(stub.to);
  }
  std::vector<ExitLink> lines;
  std::copy_if(links.begin(), links.end(), std::back_inserter(lines),
               [](const ExitLink& link) { return IsCompass(link.fromDirection); });
  // Stable, so links of equal length keep the order LinkExits gave them.
  std::stable_sort(lines.begin(), lines.end(), [&layout](const ExitLink& a, const ExitLink& b) {
    return Length(a, layout) < Length(b, layout);
  });
  // Sides where one-way lines have ended, by target room; a new entry starts all false. Two-way
  // lines need no entry: they end on an exit that GoalsFor already sees in the cell.
  std::map<int, std::array<bool, 4>> arrivals;
  std::vector<MapConnection> connections;
  for (const ExitLink& link : lines) {
    const MapCell& from = *layout.Find(link.from);
    const MapCell& to = *layout.Find(link.to);
    const MapPoint start = MapLayout::Side(from.column, from.row, link.fromDirection);
    const std::vector<LineGoal> goals = GoalsFor(link, to, arrivals[link.to]);
    MapConnection connection{link.from, link.fromDirection, link.to, link.toDirection, {}};
    connection.path = router.Route(start, link.fromDirection, goals, NearWindow(start, goals),
                                   BlockWindow(layout.blocks[static_cast<std::size_t>(from.block)]));
    if (link.OneWay()) {
      for (int side = 0; side < kCompassDirections; ++side) {
        // A one-way line has four goals to choose from, so the side it took is found from its last
        // point. The next one-way line to this room then pays for that side.
        if (connection.path.back() == MapLayout::Side(to.column, to.row, side)) {
          arrivals[link.to][static_cast<std::size_t>(side)] = true;
        }
      }
    }
    connections.push_back(std::move(connection));
  }
  std::sort(connections.begin(), connections.end(), [](const MapConnection& a, const MapConnection& b) {
    return a.from != b.from ? a.from < b.from : a.fromDirection < b.fromDirection;
  });
  return connections;
}

MapLayout LayOut(const RoomGraph& graph, const MapScope& scope) {
  MapLayout layout;
  const std::vector<ExitLink> links = LinkExits(graph, scope.shown);
  int first = 0;
  // The start room wins over the player's room, and either counts only if shown; failing both, the
  // lowest shown number is taken. With nothing shown the layout stays 0 by 0.
  for (const int candidate : {graph.startRoom, scope.here}) {
    if (first == 0 && graph.IsRoom(candidate) && scope.shown.Has(candidate)) first = candidate;
  }
  for (int room = 1; first == 0 && room <= graph.LastRoom(); ++room) {
    if (scope.shown.Has(room)) first = room;
  }
  if (first == 0) return layout;
  const Arrangement arrangement = ArrangeBlocks(graph, scope.shown, links, first);
  layout.columns = arrangement.columns;
  layout.rows = arrangement.rows;
  layout.blocks = arrangement.blocks;
  for (const auto& [room, placed] : arrangement.rooms)
    layout.cells.push_back(CellFor(graph, scope, room, placed));
  layout.connections = RouteLines(layout, links);
  return layout;
}

}  // namespace

// Needs `cells` sorted by room number. lower_bound may stop at a higher number, hence the second
// test. The pointer goes into `cells` and holds only until that vector changes.
const MapCell* MapLayout::Find(int room) const {
  const auto found = std::lower_bound(cells.begin(), cells.end(), room,
                                      [](const MapCell& cell, int number) { return cell.room < number; });
  return found != cells.end() && found->room == room ? &*found : nullptr;
}

MapPoint MapLayout::Middle(int column, int row) {
  return {kLatticePitch * column + kCellMiddle, kLatticePitch * row + kCellMiddle};
}

// Works because the sides lie one step from the middle: column 2, row 0 has its middle at (13, 3)
// and its east side at (14, 3).
MapPoint MapLayout::Side(int column, int row, int direction) {
  const MapPoint middle = Middle(column, row);
  const GridSpot step = CompassStep(direction);
  return {middle.x + step.column, middle.y + step.row};
}

std::vector<MapStub> ExitStubs(const MapCell& cell) {
  std::vector<MapStub> stubs;
  for (int side = 0; side < kCompassDirections; ++side) {
    const MapExit& exit = cell.exits[static_cast<std::size_t>(side)];
    if (exit.mark == ExitMark::None || exit.mark == ExitMark::Linked) continue;
    // The east stub of column 0, row 0 runs from (4, 3) to (5, 3), the first lane of the next
    // gutter.
    const MapPoint at = MapLayout::Side(cell.column, cell.row, side);
    const GridSpot step = CompassStep(side);
    stubs.push_back({side, exit, at, {at.x + step.column, at.y + step.row}});
  }
  return stubs;
}

MapLayout LayOutWholeMap(const RoomGraph& graph) {
  MapScope scope;
  for (int room = 1; room <= graph.LastRoom(); ++room) scope.shown.Add(room);
  scope.reachable = ReachableRooms(graph, graph.startRoom);
  return LayOut(graph, scope);
}

MapLayout LayOutPlayerMap(const RoomGraph& graph, const RoomSet& visited, const RoomSet& dark, int here) {
  MapScope scope;
  for (int room = 1; room <= graph.LastRoom(); ++room) {
    if (visited.Has(room)) scope.shown.Add(room);
  }
  scope.dark = dark;
  scope.here = here;
  scope.player = true;
  return LayOut(graph, scope);
}

}  // namespace talework
