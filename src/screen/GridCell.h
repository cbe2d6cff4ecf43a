#pragma once

namespace talework {

// A cell of the screen grid (row and column from 1).
struct GridCell {
  int row = 1;
  int column = 1;
  bool operator==(const GridCell&) const = default;
};

}  // namespace talework
