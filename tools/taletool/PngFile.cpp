/*
 * Converts between the engine's images, three bytes a pixel, and the tool's, one word a pixel,
 * handing the engine's error texts on unchanged.
 */
#include "taletool/PngFile.h"

#include "host/Png.h"

namespace talework::tool {

// The engine's PNG code does the file work; the tool keeps its pixels as 0xRRGGBB words.
std::string DecodePng(std::string_view bytes, RgbImage& image) {
  talework::RgbImage read;
  // Decoding into a local image first leaves the caller's image untouched on an error.
  if (std::string error = talework::DecodePng(bytes, read); !error.empty()) return error;
  image.width = read.width;
  image.height = read.height;
  image.pixels.resize(read.rgb.size() / 3);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // Red comes first in the byte order: 12, 34, 56 (hex) become 0x123456.
    image.pixels[i] = (static_cast<std::uint32_t>(read.rgb[3 * i]) << 16) |
                      (static_cast<std::uint32_t>(read.rgb[3 * i + 1]) << 8) | read.rgb[3 * i + 2];
  }
  return "";
}

std::string EncodePng(const RgbImage& image, std::string& bytes) {
  talework::RgbImage written;
  written.width = image.width;
  written.height = image.height;
  written.rgb.reserve(image.pixels.size() * 3);
  for (std::uint32_t p : image.pixels) {
    // Each cast keeps the low eight bits, so anything above the red byte is dropped.
    written.rgb.push_back(static_cast<std::uint8_t>(p >> 16));
    written.rgb.push_back(static_cast<std::uint8_t>(p >> 8));
    written.rgb.push_back(static_cast<std::uint8_t>(p));
  }
  return talework::EncodePng(written, bytes);
}

}  // namespace talework::tool
