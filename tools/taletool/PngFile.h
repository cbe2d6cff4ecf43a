#pragma once
// PNG files as 24-bit colour images, held as 0xRRGGBB words for the picture conversions.

#include <cstdint>
#include <string>
#include <vector>

namespace talework::tool {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

// Reads any PNG (alpha is laid over black); an error text on failure, else empty.
std::string ReadPng(const std::string& path, RgbImage& image);
std::string WritePng(const std::string& path, const RgbImage& image);

}  // namespace talework::tool
