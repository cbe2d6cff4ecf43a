#pragma once
// An RGB image and the adapter's 16 colours: what screenshots, PNG files and the front-ends
// that show pixels are made of.

#include <array>
#include <cstdint>
#include <vector>

namespace talework {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top to bottom

  // The colour at (x, y) as 0xRRGGBB; 0 outside the image.
  std::uint32_t At(int x, int y) const;
};

// The 16 standard colours of the adapter, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> kStandardColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace talework
