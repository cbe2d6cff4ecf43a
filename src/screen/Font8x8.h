#pragma once
// The 8x8 font of code page 437 that text is drawn with on the graphics screen and in
// screenshots: for each byte eight rows, top first, the leftmost pixel in the highest bit.
// Generated from tools/font/make_font8x8.py.

#include <array>
#include <cstdint>

namespace talework {

using Glyph8x8 = std::array<std::uint8_t, 8>;

extern const std::array<Glyph8x8, 256> kFont8x8;

}  // namespace talework
