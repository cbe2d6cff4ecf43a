/*
 * Finds paths with an A* search over lattice points, where points_ holds what stands on each point
 * and every routed line adds its own marks there. Rooms and stubs have to be added before the
 * lines that should heed them, and the order of the Route calls shapes the result, since a line
 * sees only those routed earlier. Route tries Search on the narrow window, then on the wider one,
 * then settles for a plain bent line. Search and Reach fill the per-state arrays, Trace reads them
 * back into a path, and MarkUsed and Corners work on that path.
 */
#include "map/ConnectionRouting.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <queue>

#include "map/GridPlacement.h"

namespace talework {
namespace {

// Separate bits, since one point can carry several: a crossing holds 4 and 8 together.
constexpr std::uint8_t kWall = 1;
constexpr std::uint8_t kStub = 2;
constexpr std::uint8_t kUsedAlongX = 4;
constexpr std::uint8_t kUsedAlongY = 8;

// What a line pays, per lattice step and for what it meets. A stretch shared with another
// line is the worst, as two exits then look like one; a bend is cheap enough that a line
// goes round a room rather than along another line.
constexpr int kStepCost = 1;
constexpr int kBendCost = 4;
constexpr int kCrossingCost = 3;
constexpr int kSharedCost = 30;
constexpr int kBendOnLineCost = 20;  // a bend where another line passes looks like a junction
constexpr int kStubCost = 40;

constexpr bool AlongX(int direction) {
  return direction == kEastExit || direction == kWestExit;
}

// What bending at a point costs, the point's flags `here` given.
int BendCost(std::uint8_t here, int arrived, int direction) {
  if (direction == arrived) return 0;
  return kBendCost + ((here & (kUsedAlongX | kUsedAlongY)) != 0 ? kBendOnLineCost : 0);
}

// What stepping onto a point in `direction` costs beyond the step, the point's flags `there`
// given: another line along the same way, across it, a stub.
int EnterCost(std::uint8_t there, int direction) {
  // Sharing is tested before crossing, so a point used both ways costs the full 30 from either
  // direction. Going east onto a point used along x that also has a stub costs 30 + 40 = 70; going
  // north onto it costs 3 + 40 = 43.
  const std::uint8_t same = AlongX(direction) ? kUsedAlongX : kUsedAlongY;
  const std::uint8_t across = AlongX(direction) ? kUsedAlongY : kUsedAlongX;
  int cost = (there & same) != 0 ? kSharedCost : (there & across) != 0 ? kCrossingCost : 0;
  if ((there & kStub) != 0) cost += kStubCost;
  return cost;
}

// Search relies on this to keep its point indexes in range. A window wholly outside comes out with
// left beyond right or top beyond bottom, which rejects every step, so that search simply fails.
LatticeWindow Clip(LatticeWindow window, int width, int height) {
  return {std::max(window.left, 0), std::max(window.top, 0), std::min(window.right, width - 1),
          std::min(window.bottom, height - 1)};
}

// The corners of a path of unit steps.
std::vector<MapPoint> Corners(const std::vector<MapPoint>& steps) {
  std::vector<MapPoint> corners;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // The one-bend line of Route repeats its start when both ends share a column.
    if (!corners.empty() && corners.back() == steps[i]) continue;
    if (i > 0 && i + 1 < steps.size()) {
      // The neighbours on both sides share a row or column unless the path turns here: (2,1),
      // (2,2), (2,3), (3,3) becomes (2,1), (2,3), (3,3).
      const bool straight = (steps[i - 1].x == steps[i + 1].x) || (steps[i - 1].y == steps[i + 1].y);
      if (straight) continue;
    }
    corners.push_back(steps[i]);
  }
  return corners;
}

}  // namespace

// The vectors are sized from width_ and height_, so those must stay declared before them. Stamps
// start at 0 and Search raises search_ before using it, so no state counts as reached at first.
LatticeRouter::LatticeRouter(int columns, int rows)
    : width_(kLatticePitch * std::max(columns, 0) + 2),
      height_(kLatticePitch * std::max(rows, 0) + 2),
      points_(static_cast<std::size_t>(width_) * height_, 0),
      cost_(points_.size() * kCompassDirections, 0),
      previous_(points_.size() * kCompassDirections, -1),
      stamp_(points_.size() * kCompassDirections, 0) {}

void LatticeRouter::AddRoom(int column, int row) {
  const MapPoint middle = MapLayout::Middle(column, row);
  for (int y = middle.y - 1; y <= middle.y + 1; ++y) {
    for (int x = middle.x - 1; x <= middle.x + 1; ++x) {
      if (Inside(x, y)) points_[Point(x, y)] |= kWall;
    }
  }
}

void LatticeRouter::AddStub(MapPoint point) {
  if (Inside(point.x, point.y)) points_[Point(point.x, point.y)] |= kStub;
}

std::vector<MapPoint> LatticeRouter::Route(MapPoint start, int leaving, const std::vector<LineGoal>& goals,
                                           LatticeWindow window, LatticeWindow fallback) {
  std::vector<MapPoint> path;
  if (!Search(start, leaving, goals, Clip(window, width_, height_), path) &&
      !Search(start, leaving, goals, Clip(fallback, width_, height_), path)) {
    const MapPoint end = goals.front().point;
    path = {start, {end.x, start.y}, end};
  }
  MarkUsed(path);
  return Corners(path);
}

bool LatticeRouter::Search(MapPoint start, int leaving, const std::vector<LineGoal>& goals,
                           LatticeWindow window, std::vector<MapPoint>& path) {
  if (!Inside(start.x, start.y) || leaving < 0 || leaving >= kCompassDirections) return false;
  // A new number makes all states of earlier searches invalid without clearing the arrays.
  ++search_;
  // Steps to the nearest goal, leaving out bends and goal costs, so it never exceeds the true rest
  // of the way as long as goal costs are not negative.
  const auto estimate = [&goals](int x, int y) {
    int best = std::numeric_limits<int>::max();
    for (const LineGoal& goal : goals)
      best = std::min(best, std::abs(goal.point.x - x) + std::abs(goal.point.y - y));
    return best * kStepCost;
  };
  using Entry = std::pair<int, int>;  // estimated total, state
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  // The direction is part of the state because the price of the next step depends on whether it
  // bends.
  const int first = State(start.x, start.y, leaving);
  Reach(first, 0, -1);
  open.push({estimate(start.x, start.y), first});
  int bestTotal = std::numeric_limits<int>::max();
  int bestLast = -1;
  std::size_t bestGoal = 0;
  // The first goal met need not be the cheapest, as goals have costs of their own. With a total of
  // 12 found, the search goes on while some open entry is estimated below 12.
  while (!open.empty() && open.top().first < bestTotal) {
    const auto [estimated, current] = open.top();
    open.pop();
    const int point = current / kCompassDirections;
    const int arrived = current % kCompassDirections;
    const int x = point % width_;
    const int y = point / width_;
    const int spent = cost_[static_cast<std::size_t>(current)];
    // A state reached again more cheaply is pushed a second time; its older entry still has the
    // higher estimate and is dropped here.
    if (estimated > spent + estimate(x, y)) continue;  // a stale entry
    for (int direction = 0; direction < kCompassDirections; ++direction) {
      const GridSpot step = CompassStep(direction);
      const int nx = x + step.column;
      const int ny = y + step.row;
      if (direction == OppositeDirection(arrived) || nx < window.left || nx > window.right ||
          ny < window.top || ny > window.bottom) {
        continue;
      }
      const int cost =
          spent + kStepCost + BendCost(points_[static_cast<std::size_t>(point)], arrived, direction);
      // Goals are tested before walls because a goal lies on the side of a room, which is itself
      // wall. This last step pays no EnterCost.
      for (std::size_t g = 0; g < goals.size(); ++g) {
        const LineGoal& goal = goals[g];
        if (goal.point == MapPoint{nx, ny} && goal.entering == direction && cost + goal.cost < bestTotal) {
          bestTotal = cost + goal.cost;
          bestLast = current;
          bestGoal = g;
        }
      }
      const std::uint8_t there = points_[Point(nx, ny)];
      if (there & kWall) continue;
      const int next = State(nx, ny, direction);
      const int total = cost + EnterCost(there, direction);
      if (Reach(next, total, current)) open.push({total + estimate(nx, ny), next});
    }
  }
  if (bestLast < 0) return false;
  path = Trace(bestLast, goals[bestGoal].point);
  return true;
}

bool LatticeRouter::Reach(int state, int cost, int previous) {
  const auto index = static_cast<std::size_t>(state);
  // Refusing equal costs too keeps the way found first and avoids pushing the state again.
  if (stamp_[index] == search_ && cost_[index] <= cost) return false;
  stamp_[index] = search_;
  cost_[index] = cost;
  previous_[index] = previous;
  return true;
}

std::vector<MapPoint> LatticeRouter::Trace(int last, MapPoint goal) const {
  std::vector<MapPoint> path = {goal};
  // The goal never gets a state of its own, so the walk begins at the state before it and ends at
  // the start, whose previous is -1.
  for (int at = last; at >= 0; at = previous_[static_cast<std::size_t>(at)]) {
    const int point = at / kCompassDirections;
    path.push_back({point % width_, point / width_});
  }
  std::reverse(path.begin(), path.end());
  return path;
}

void LatticeRouter::MarkUsed(const std::vector<MapPoint>& path) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    const MapPoint a = path[i - 1];
    const MapPoint b = path[i];
    // A slanting pair might never meet its end point in the loop below.
    if (a.x != b.x && a.y != b.y) continue;
    const std::uint8_t used = a.y == b.y ? kUsedAlongX : kUsedAlongY;
    const int dx = (b.x > a.x) - (b.x < a.x);
    const int dy = (b.y > a.y) - (b.y < a.y);
    // Both ends are marked, so a bend gets both flags and counts as shared for a later line from
    // any side. Steps from Search are one point long, but the one-bend line has longer stretches
    // that need the walk.
    for (MapPoint p = a;; p = {p.x + dx, p.y + dy}) {
      if (Inside(p.x, p.y)) points_[Point(p.x, p.y)] |= used;
      if (p == b) break;
    }
  }
}

}  // namespace talework
