#pragma once
// Sixel images of the picture area, encoded by libsixel. The terminal module is built
// without it where libsixel is not installed; it then draws pixels with the kitty protocol
// only.

#include <cstdint>
#include <string>
#include <vector>

namespace talework {

// Whether this build can encode Sixel.
bool SixelBuilt();

// The Sixel image (a whole DCS sequence) of `colours`, `width` x `height` standard colour
// numbers (0 to 15) row by row, in the 16 standard colours, each pixel one terminal pixel.
// Empty when it cannot be encoded (no libsixel, a wrong size).
std::string SixelBytes(const std::vector<std::uint8_t>& colours, int width, int height);

}  // namespace talework
