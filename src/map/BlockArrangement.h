#pragma once
// The blocks of a map and where they stand: rooms that compass exits join form a block,
// laid out on its own (GridPlacement.h); up and down give the blocks their levels, and the
// levels stand side by side (MapLayout.h says how).

#include <map>
#include <vector>

#include "map/ExitLinks.h"
#include "map/MapLayout.h"

namespace talework {

struct PlacedRoom {
  int column = 0;
  int row = 0;
  int block = 0;
};

struct Arrangement {
  int columns = 0;
  int rows = 0;
  std::vector<MapBlock> blocks;
  std::map<int, PlacedRoom> rooms;  // by room number
};

// Where the `shown` rooms stand, given the links between them; `first` is the room the
// layout starts from (the start room, say), at the top of the first block's level.
Arrangement ArrangeBlocks(const RoomGraph& graph, const RoomSet& shown, const std::vector<ExitLink>& links,
                          int first);

}  // namespace talework
