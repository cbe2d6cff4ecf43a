#pragma once
// PNG files as 24-bit colour images, held as 0xRRGGBB words for the picture conversions.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talework::tool {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

// Decodes a PNG file's bytes (alpha is laid over black); an error text on failure, else empty.
std::string DecodePng(std::string_view bytes, RgbImage& image);
// Encodes `image` as a PNG file's bytes; an error text on failure, else empty.
std::string EncodePng(const RgbImage& image, std::string& bytes);

}  // namespace talework::tool
