#include "map/GridPlacement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <unordered_map>

namespace talework {
namespace {

// Another room's wish for where a room stands: at `other` + `offset`.
struct Wish {
  std::size_t other = 0;
  GridSpot offset;
  bool ownExit = false;  // the room's own exit leads to `other` (its wishes come first)
  int direction = 0;
};

int Distance(GridSpot a, GridSpot b) {
  return std::abs(a.column - b.column) + std::abs(a.row - b.row);
}

class BlockPlacer {
 public:
  BlockPlacer(const std::vector<int>& rooms, const std::vector<ExitLink>& links)
      : wishes_(rooms.size()), spots_(rooms.size()), placed_(rooms.size(), false) {
    std::unordered_map<int, std::size_t> index;
    for (std::size_t i = 0; i < rooms.size(); ++i) index.emplace(rooms[i], i);
    for (const ExitLink& link : links) {
      const auto from = index.find(link.from);
      const auto to = index.find(link.to);
      if (from == index.end() || to == index.end()) continue;
      AddExit(from->second, link.fromDirection, to->second);
      if (!link.OneWay()) AddExit(to->second, link.toDirection, from->second);
    }
    for (std::vector<Wish>& wishes : wishes_) {
      std::stable_sort(wishes.begin(), wishes.end(), [](const Wish& a, const Wish& b) {
        if (a.ownExit != b.ownExit) return a.ownExit;
        return a.ownExit && a.direction < b.direction;
      });
    }
  }

  std::vector<GridSpot> Place() {
    for (std::size_t root = 0; root < spots_.size(); ++root) {
      if (placed_[root]) continue;
      // The first room at the origin; a room no link joins to it beside what stands.
      Put(root, root == 0 ? GridSpot{} : GridSpot{maxColumn_ + 2, 0});
      std::vector<std::size_t> queue = {root};
      for (std::size_t next = 0; next < queue.size(); ++next) {
        for (const Wish& wish : wishes_[queue[next]]) {
          if (placed_[wish.other]) continue;
          Put(wish.other, BestSpot(wish.other, queue[next]));
          queue.push_back(wish.other);
        }
      }
    }
    int minColumn = std::numeric_limits<int>::max();
    int minRow = std::numeric_limits<int>::max();
    for (const GridSpot& spot : spots_) {
      minColumn = std::min(minColumn, spot.column);
      minRow = std::min(minRow, spot.row);
    }
    for (GridSpot& spot : spots_) spot = {spot.column - minColumn, spot.row - minRow};
    return spots_;
  }

 private:
  // Exit `direction` of room `from` leads to `to`: `to` wishes to stand a step that way from
  // `from`, and `from` a step back from `to`.
  void AddExit(std::size_t from, int direction, std::size_t to) {
    const GridSpot step = CompassStep(direction);
    wishes_[from].push_back({to, step, true, direction});
    wishes_[to].push_back({from, {-step.column, -step.row}, false, direction});
  }

  static std::int64_t Key(GridSpot spot) {
    return (static_cast<std::int64_t>(spot.column) << 32) ^ static_cast<std::uint32_t>(spot.row);
  }
  bool Free(GridSpot spot) const { return !taken_.contains(Key(spot)); }

  void Put(std::size_t room, GridSpot spot) {
    spots_[room] = spot;
    placed_[room] = true;
    taken_.insert({Key(spot), room});
    maxColumn_ = std::max(maxColumn_, spot.column);
  }

  // How badly standing at `spot` agrees with the placed rooms' wishes for `room`: two for
  // each step away from a wished cell, three more for a cell on the wrong side of the room
  // that wishes (north of it for a south exit); one for a cell further on along the
  // placing room's exit rather than beside it, since a line bent round a corner reads
  // better than one bent round the room in the way. Of a neighbour whose exit leads here,
  // only that exit counts, not the one back: the map follows the exits out of the rooms it
  // has drawn, as the player does.
  int Badness(std::size_t room, GridSpot spot, const Wish& placing, GridSpot wished) const {
    int badness = 0;
    for (const Wish& wish : wishes_[room]) {
      if (!placed_[wish.other]) continue;
      if (wish.ownExit && LeadsHere(wish.other, room)) continue;
      const GridSpot at = spots_[wish.other];
      const GridSpot target = {at.column - wish.offset.column, at.row - wish.offset.row};
      badness += 2 * Distance(spot, target);
      const int along =
          (spot.column - at.column) * -wish.offset.column + (spot.row - at.row) * -wish.offset.row;
      if (along <= 0) badness += 3;
    }
    const GridSpot step = {-placing.offset.column, -placing.offset.row};
    const GridSpot beyond = {spot.column - wished.column, spot.row - wished.row};
    if (beyond.column * step.row == beyond.row * step.column && !(beyond == GridSpot{})) badness += 1;
    return badness;
  }

  // Whether an exit of `from` leads to `to`.
  bool LeadsHere(std::size_t from, std::size_t to) const {
    return std::any_of(wishes_[from].begin(), wishes_[from].end(),
                       [to](const Wish& wish) { return wish.ownExit && wish.other == to; });
  }

  // The free cell for `room`, which `parent` is placing: the least bad of the free cells
  // nearest to where `parent` wishes it, and one step further.
  GridSpot BestSpot(std::size_t room, std::size_t parent) const {
    // The parent's exit to the room if it has one, else the room's exit to the parent.
    auto wish = std::find_if(wishes_[room].begin(), wishes_[room].end(),
                             [parent](const Wish& w) { return w.other == parent && !w.ownExit; });
    if (wish == wishes_[room].end()) {
      wish = std::find_if(wishes_[room].begin(), wishes_[room].end(),
                          [parent](const Wish& w) { return w.other == parent; });
    }
    const GridSpot at = spots_[parent];
    const GridSpot wished = {at.column - wish->offset.column, at.row - wish->offset.row};
    GridSpot best = wished;
    int bestBadness = std::numeric_limits<int>::max();
    int lastRadius = std::numeric_limits<int>::max();
    for (int radius = 0; radius <= lastRadius; ++radius) {
      // The ring of cells `radius` steps from the wished cell, north first, clockwise.
      for (int i = 0; i < std::max(1, 4 * radius); ++i) {
        const int side = radius == 0 ? 0 : i / radius;
        const int k = radius == 0 ? 0 : i % radius;
        const GridSpot offsets[4] = {{k, -radius + k}, {radius - k, k}, {-k, radius - k}, {-radius + k, -k}};
        const GridSpot spot = {wished.column + offsets[side].column, wished.row + offsets[side].row};
        if (!Free(spot)) continue;
        const int badness = Badness(room, spot, *wish, wished);
        if (badness < bestBadness) {
          best = spot;
          bestBadness = badness;
        }
        if (lastRadius == std::numeric_limits<int>::max()) lastRadius = radius + 1;
      }
    }
    return best;
  }

  std::vector<std::vector<Wish>> wishes_;
  std::vector<GridSpot> spots_;
  std::vector<bool> placed_;
  std::unordered_map<std::int64_t, std::size_t> taken_;
  int maxColumn_ = 0;
};

}  // namespace

GridSpot CompassStep(int direction) {
  switch (direction) {
    case kNorthExit:
      return {0, -1};
    case kSouthExit:
      return {0, 1};
    case kEastExit:
      return {1, 0};
    case kWestExit:
      return {-1, 0};
    default:
      return {};
  }
}

std::vector<GridSpot> PlaceBlock(const std::vector<int>& rooms, const std::vector<ExitLink>& links) {
  return BlockPlacer(rooms, links).Place();
}

}  // namespace talework
