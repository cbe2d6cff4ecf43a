#include "map/BlockArrangement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <numeric>
#include <unordered_set>

#include "map/GridPlacement.h"

namespace talework {
namespace {

// Rooms joined by compass links, found with a union-find over room numbers.
class Components {
 public:
  explicit Components(std::size_t rooms) : parent_(rooms) { std::iota(parent_.begin(), parent_.end(), 0); }
  int Find(int room) {
    auto index = static_cast<std::size_t>(room);
    while (parent_[index] != static_cast<int>(index)) {
      parent_[index] = parent_[static_cast<std::size_t>(parent_[index])];
      index = static_cast<std::size_t>(parent_[index]);
    }
    return static_cast<int>(index);
  }
  void Join(int a, int b) { parent_[static_cast<std::size_t>(Find(a))] = Find(b); }

 private:
  std::vector<int> parent_;
};

struct Block {
  std::vector<int> rooms;  // the room the block is laid out from first
  std::vector<GridSpot> spots;
  MapBlock placed;
  bool levelled = false;
};

// One way up or down from a room of one block to a room of another.
struct LevelStep {
  int fromRoom = 0;
  int toRoom = 0;
  int rise = 0;  // +1 up, -1 down
};

// Gives each block a level by the up and down links, from `order`'s first block, and
// returns the blocks in the order they got it (each after the one it is reached from).
std::vector<std::size_t> GiveLevels(std::vector<Block>& blocks, const std::vector<int>& blockOf,
                                    const std::vector<ExitLink>& links) {
  std::vector<std::vector<LevelStep>> steps(blocks.size());
  const auto rise = [](int direction) { return direction == kUpExit ? 1 : -1; };
  for (const ExitLink& link : links) {
    if (IsCompass(link.fromDirection)) continue;
    const auto from = static_cast<std::size_t>(blockOf[static_cast<std::size_t>(link.from)]);
    const auto to = static_cast<std::size_t>(blockOf[static_cast<std::size_t>(link.to)]);
    if (from == to) continue;
    steps[from].push_back({link.from, link.to, rise(link.fromDirection)});
    steps[to].push_back({link.to, link.from, -rise(link.fromDirection)});
  }
  std::vector<std::size_t> order;
  for (std::size_t root = 0; root < blocks.size(); ++root) {
    if (blocks[root].levelled) continue;
    blocks[root].levelled = true;
    order.push_back(root);
    for (std::size_t next = order.size() - 1; next < order.size(); ++next) {
      const Block& at = blocks[order[next]];
      for (const LevelStep& step : steps[order[next]]) {
        Block& to = blocks[static_cast<std::size_t>(blockOf[static_cast<std::size_t>(step.toRoom)])];
        if (to.levelled) continue;
        to.levelled = true;
        to.placed.level = at.placed.level + step.rise;
        to.placed.reachedFrom = step.fromRoom;
        to.placed.reachedRoom = step.toRoom;
        order.push_back(static_cast<std::size_t>(blockOf[static_cast<std::size_t>(step.toRoom)]));
      }
    }
  }
  return order;
}

// The top row for a block of `rows` rows nearest to `wanted` that keeps a row free from
// the blocks already in its level's column (each a first and last row).
int FreeTop(const std::vector<std::pair<int, int>>& taken, int rows, int wanted) {
  const auto fits = [&taken, rows](int top) {
    return std::all_of(taken.begin(), taken.end(), [top, rows](const std::pair<int, int>& other) {
      return top + rows + 1 <= other.first || top >= other.second + 2;
    });
  };
  for (int distance = 0;; ++distance) {
    if (fits(wanted + distance)) return wanted + distance;
    if (fits(wanted - distance)) return wanted - distance;
  }
}

// Puts the laid-out blocks on one grid. The first block and the blocks nested beside the
// rooms they are reached from make the frame; the others stand in a column per level, the
// levels side by side from the lowest, the frame in level 0's column.
class BlockArranger {
 public:
  BlockArranger(std::vector<Block>& blocks, const std::vector<int>& blockOf)
      : blocks_(blocks), blockOf_(blockOf) {}

  Arrangement Arrange(const std::vector<std::size_t>& order) {
    std::vector<bool> inFrame(blocks_.size(), false);
    std::vector<std::size_t> rest;
    for (const std::size_t index : order) {
      Block& block = blocks_[index];
      const bool first = index == order.front();
      const int anchor = block.placed.reachedFrom;
      if (first || (anchor != 0 && inFrame[BlockOf(anchor)] && Nest(block))) {
        inFrame[index] = true;
        AddToFrame(block);
      } else {
        rest.push_back(index);
      }
    }
    StackInColumns(rest);
    return Finish();
  }

 private:
  static std::int64_t Key(int column, int row) {
    return (static_cast<std::int64_t>(column) << 32) ^ static_cast<std::uint32_t>(row);
  }
  std::size_t BlockOf(int room) const {
    return static_cast<std::size_t>(blockOf_[static_cast<std::size_t>(room)]);
  }
  GridSpot Where(int room) const {
    const Block& block = blocks_[BlockOf(room)];
    const GridSpot local = block.spots[static_cast<std::size_t>(
        std::find(block.rooms.begin(), block.rooms.end(), room) - block.rooms.begin())];
    return {block.placed.column + local.column, block.placed.row + local.row};
  }

  void AddToFrame(const Block& block) {
    for (const GridSpot& spot : block.spots) {
      frameRooms_.insert(Key(block.placed.column + spot.column, block.placed.row + spot.row));
    }
    frame_.left = std::min(frame_.left, block.placed.column);
    frame_.top = std::min(frame_.top, block.placed.row);
    frame_.right = std::max(frame_.right, block.placed.column + block.placed.columns - 1);
    frame_.bottom = std::max(frame_.bottom, block.placed.row + block.placed.rows - 1);
  }

  // Whether the block's rectangle at `column`, `row`, with a cell all round, is clear of
  // the frame's rooms and within two cells of the frame.
  bool Clear(const Block& block, int column, int row) const {
    const int right = column + block.placed.columns - 1;
    const int bottom = row + block.placed.rows - 1;
    if (column < frame_.left - 2 || row < frame_.top - 2 || right > frame_.right + 2 ||
        bottom > frame_.bottom + 2) {
      return false;
    }
    for (int y = row - 1; y <= bottom + 1; ++y) {
      for (int x = column - 1; x <= right + 1; ++x) {
        if (frameRooms_.contains(Key(x, y))) return false;
      }
    }
    return true;
  }

  // Nests a small level in a free part of the frame near the room it is reached from: its
  // room reached by up or down level with that room if it can be, to the east for a level
  // up and to the west for a level down, as the columns of levels stand.
  bool Nest(Block& block) {
    const GridSpot anchor = Where(block.placed.reachedFrom);
    const GridSpot entry = block.spots[0];  // the block is laid out from its entry
    const bool up = block.placed.level > blocks_[BlockOf(block.placed.reachedFrom)].placed.level;
    int best = std::numeric_limits<int>::max();
    for (int row = frame_.top - 2; row <= frame_.bottom + 2; ++row) {
      for (int column = frame_.left - 2; column <= frame_.right + 2; ++column) {
        const int entryColumn = column + entry.column;
        const int entryRow = row + entry.row;
        const bool wrongSide = up ? entryColumn < anchor.column : entryColumn > anchor.column;
        const int badness =
            3 * std::abs(entryRow - anchor.row) + std::abs(entryColumn - anchor.column) + (wrongSide ? 2 : 0);
        if (badness >= best || !Clear(block, column, row)) continue;
        best = badness;
        block.placed.column = column;
        block.placed.row = row;
      }
    }
    return best != std::numeric_limits<int>::max();
  }

  // The blocks outside the frame. Those that up and down do not join to the first block
  // stand in rows below the frame, left to right, as wide as the frame (at least
  // kShelfColumns, and wider for many). The others stand each in its level's column, level with the room they
  // are reached from where the column has room, else below what stands there.
  void StackInColumns(const std::vector<std::size_t>& rest) {
    constexpr int kShelfColumns = 6;
    const auto unjoined = std::count_if(rest.begin(), rest.end(), [this](std::size_t index) {
      return blocks_[index].placed.reachedFrom == 0;
    });
    // Many small blocks (rooms with no exits) make rows about as wide as they are deep.
    const int square = 2 * static_cast<int>(std::ceil(std::sqrt(static_cast<double>(unjoined))));
    const int shelfRight =
        frame_.left + std::max({frame_.right - frame_.left + 1, kShelfColumns, square}) - 1;
    int shelfLeft = frame_.left;
    int shelfTop = frame_.bottom + 2;
    int shelfBottom = frame_.bottom;
    int usedRight = frame_.right;
    taken_[0].emplace_back(frame_.top, frame_.bottom);
    std::vector<bool> onShelf(blocks_.size(), false);
    for (const std::size_t index : rest) {
      Block& block = blocks_[index];
      if (block.placed.reachedFrom == 0) {
        if (shelfLeft > frame_.left && shelfLeft + block.placed.columns - 1 > shelfRight) {
          shelfLeft = frame_.left;
          shelfTop = shelfBottom + 2;
        }
        block.placed.column = shelfLeft;
        block.placed.row = shelfTop;
        shelfLeft += block.placed.columns + 1;
        shelfBottom = std::max(shelfBottom, shelfTop + block.placed.rows - 1);
        usedRight = std::max(usedRight, block.placed.column + block.placed.columns - 1);
        taken_[0].emplace_back(shelfTop, shelfBottom);
        onShelf[index] = true;
        continue;
      }
      std::vector<std::pair<int, int>>& column = taken_[block.placed.level];
      const int wanted = Where(block.placed.reachedFrom).row - block.spots[0].row;
      block.placed.row = FreeTop(column, block.placed.rows, wanted);
      column.emplace_back(block.placed.row, block.placed.row + block.placed.rows - 1);
    }
    // Level 0's column holds the frame and the rows below it; the columns of the levels up
    // stand east of it, of the levels down west, a column free between two.
    std::map<int, int> widths;
    for (const std::size_t index : rest) {
      if (onShelf[index]) continue;
      int& width = widths[blocks_[index].placed.level];
      width = std::max(width, blocks_[index].placed.columns);
    }
    std::map<int, int> lefts = {{0, frame_.left}};
    int east = std::max(usedRight, frame_.left + widths[0] - 1) + 2;
    for (auto level = widths.upper_bound(0); level != widths.end(); ++level) {
      lefts[level->first] = east;
      east += level->second + 1;
    }
    int west = frame_.left - 1;
    for (auto level = std::make_reverse_iterator(widths.lower_bound(0)); level != widths.rend(); ++level) {
      west -= level->second;
      lefts[level->first] = west;
      west -= 1;
    }
    for (const std::size_t index : rest) {
      if (!onShelf[index]) blocks_[index].placed.column = lefts[blocks_[index].placed.level];
    }
  }

  Arrangement Finish() const {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    for (const Block& block : blocks_) {
      left = std::min(left, block.placed.column);
      top = std::min(top, block.placed.row);
    }
    Arrangement arrangement;
    for (std::size_t index = 0; index < blocks_.size(); ++index) {
      MapBlock placed = blocks_[index].placed;
      placed.column -= left;
      placed.row -= top;
      arrangement.columns = std::max(arrangement.columns, placed.column + placed.columns);
      arrangement.rows = std::max(arrangement.rows, placed.row + placed.rows);
      const Block& block = blocks_[index];
      for (std::size_t i = 0; i < block.rooms.size(); ++i) {
        arrangement.rooms[block.rooms[i]] = {placed.column + block.spots[i].column,
                                             placed.row + block.spots[i].row, static_cast<int>(index)};
      }
      arrangement.blocks.push_back(placed);
    }
    return arrangement;
  }

  struct Frame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };
  std::vector<Block>& blocks_;
  const std::vector<int>& blockOf_;
  std::unordered_set<std::int64_t> frameRooms_;
  Frame frame_;                                            // the first block stands at column 0, row 0
  std::map<int, std::vector<std::pair<int, int>>> taken_;  // per level: the rows of its blocks
};

}  // namespace

Arrangement ArrangeBlocks(const RoomGraph& graph, const RoomSet& shown, const std::vector<ExitLink>& links,
                          int first) {
  const std::size_t size = graph.rooms.size();
  Components components(size);
  for (const ExitLink& link : links) {
    if (IsCompass(link.fromDirection)) components.Join(link.from, link.to);
  }
  // Blocks in the order of their first room, `first`'s block first.
  std::vector<Block> blocks;
  std::vector<int> blockOf(size, -1);
  std::vector<int> blockOfComponent(size, -1);
  const auto addRoom = [&](int room) {
    auto& index = blockOfComponent[static_cast<std::size_t>(components.Find(room))];
    if (index < 0) {
      index = static_cast<int>(blocks.size());
      blocks.emplace_back();
    }
    blocks[static_cast<std::size_t>(index)].rooms.push_back(room);
    blockOf[static_cast<std::size_t>(room)] = index;
  };
  addRoom(first);
  for (int room = 1; room <= graph.LastRoom(); ++room) {
    if (shown.Has(room) && room != first) addRoom(room);
  }
  const std::vector<std::size_t> order = GiveLevels(blocks, blockOf, links);

  // Each block laid out from its first room: the one up or down leads into, if any.
  std::vector<ExitLink> compass;
  std::copy_if(links.begin(), links.end(), std::back_inserter(compass),
               [](const ExitLink& link) { return IsCompass(link.fromDirection); });
  for (Block& block : blocks) {
    const int entry = block.placed.reachedRoom;
    if (entry != 0)
      std::rotate(block.rooms.begin(), std::find(block.rooms.begin(), block.rooms.end(), entry),
                  std::find(block.rooms.begin(), block.rooms.end(), entry) + 1);
    block.spots = PlaceBlock(block.rooms, compass);
    for (const GridSpot& spot : block.spots) {
      block.placed.columns = std::max(block.placed.columns, spot.column + 1);
      block.placed.rows = std::max(block.placed.rows, spot.row + 1);
    }
  }

  return BlockArranger(blocks, blockOf).Arrange(order);
}

}  // namespace talework
