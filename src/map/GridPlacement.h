#pragma once
// Where the rooms of one block stand on the grid, from their compass links alone.

#include <vector>

#include "map/ExitLinks.h"

namespace talework {

struct GridSpot {
  int column = 0;
  int row = 0;
  bool operator==(const GridSpot&) const = default;
};

// The cells of `rooms`, in their order, laid out from rooms[0] outwards by `links` (compass
// links between them): each room goes to the free cell that best agrees with the exits of
// the rooms placed before it (see MapLayout.h). Cells start at column 0 and row 0; no two
// rooms share one. Rooms no link joins to the others are put beside the rest.
std::vector<GridSpot> PlaceBlock(const std::vector<int>& rooms, const std::vector<ExitLink>& links);

// One step in a compass direction: north is row - 1, east column + 1.
GridSpot CompassStep(int direction);

}  // namespace talework
