/*
 * Finds a pixel's three bytes in the row-by-row array and packs them into one number, the first
 * byte highest.
 */
#include "screen/RgbImage.h"

#include <cstddef>

namespace talework {

std::uint32_t RgbImage::At(int x, int y) const {
  if (x < 0 || x >= width || y < 0 || y >= height) return 0;
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  return (std::uint32_t{rgb[at]} << 16) | (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
}

}  // namespace talework
