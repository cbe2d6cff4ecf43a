#pragma once
// Routing the lines of the map on its lattice (MapLayout.h): one line after another, each
// the cheapest way through the gutters, where a bend, a crossing and, far more, a stretch
// shared with a line routed before cost extra. The boxes of the rooms are walls.

#include <cstdint>
#include <vector>

#include "map/MapLayout.h"

namespace talework {

// A rectangle of lattice points, both ends included.
struct LatticeWindow {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Where a line may end: a side point of the room, the direction it moves in as it enters
// (south for the north side), and what ending there costs beyond the way to it.
struct LineGoal {
  MapPoint point;
  int entering = 0;
  int cost = 0;
};

class LatticeRouter {
 public:
  LatticeRouter(int columns, int rows);

  // A room in a cell: its box is a wall to every line but the ones that end on its sides.
  void AddRoom(int column, int row);
  // A lane point a stub stands on: lines keep off it where they can.
  void AddStub(MapPoint point);

  // The corners of the cheapest line from the side point `start`, leaving it in direction
  // `leaving`, to one of `goals`, within `window` (clipped to the lattice); the line's
  // points count as used for the lines routed after it. When no line fits the window, the
  // whole `fallback` window is searched; when even that fails, the line is drawn to the first
  // goal with one bend, over whatever is in the way. `goals` must not be empty.
  std::vector<MapPoint> Route(MapPoint start, int leaving, const std::vector<LineGoal>& goals,
                              LatticeWindow window, LatticeWindow fallback);

 private:
  bool Search(MapPoint start, int leaving, const std::vector<LineGoal>& goals, LatticeWindow window,
              std::vector<MapPoint>& path);
  // Records `cost` for a search state reached from `previous`, unless it was reached as
  // cheaply already; whether it was recorded.
  bool Reach(int state, int cost, int previous);
  // The points of the line found, from the start to `goal`, reached from state `last`.
  std::vector<MapPoint> Trace(int last, MapPoint goal) const;
  void MarkUsed(const std::vector<MapPoint>& path);
  int State(int x, int y, int direction) const {
    return static_cast<int>(Point(x, y) * kCompassDirections + static_cast<std::size_t>(direction));
  }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::size_t Point(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  // Per lattice point: bit 0 a wall, bit 1 a stub, bit 2 used along x, bit 3 used along y.
  std::vector<std::uint8_t> points_;
  // The search's state per point and direction of arrival, valid where stamp_ is search_.
  std::vector<int> cost_;
  std::vector<int> previous_;
  std::vector<std::uint32_t> stamp_;
  std::uint32_t search_ = 0;
};

}  // namespace talework
