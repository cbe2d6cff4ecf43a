// Reading PNG files, with libpng. Only the tools and the tests read them, so the program
// itself never loads libpng.

#include "host/Png.h"

#include <png.h>

namespace talework {
namespace {

// Screens and pictures are at most 640 x 200; a larger file is refused before its pixels
// are read, so a hostile PNG cannot ask for gigabytes.
constexpr png_uint_32 kMaxSide = 4096;

}  // namespace

namespace {

// Reads the pixels of a PNG whose header has been read into `png`.
std::string FinishRead(png_image& png, RgbImage& image) {
  png.format = PNG_FORMAT_RGB;
  if (png.width > kMaxSide || png.height > kMaxSide) {
    png_image_free(&png);
    return "the image is " + std::to_string(png.width) + " x " + std::to_string(png.height) +
           " pixels, far too big";
  }
  RgbImage read;
  read.width = static_cast<int>(png.width);
  read.height = static_cast<int>(png.height);
  read.rgb.assign(PNG_IMAGE_SIZE(png), 0);
  if (png_image_finish_read(&png, nullptr, read.rgb.data(), 0, nullptr) == 0) {
    std::string error = png.message;
    png_image_free(&png);
    return error;
  }
  image = std::move(read);
  return {};
}

}  // namespace

std::string ReadPng(const std::string& path, RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    std::string error = png.message;
    png_image_free(&png);
    return error;
  }
  return FinishRead(png, image);
}

std::string DecodePng(std::string_view bytes, RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
    std::string error = png.message;
    png_image_free(&png);
    return "not a PNG image (" + error + ")";
  }
  return FinishRead(png, image);
}

std::optional<RgbImage> ReadPng(const std::string& path) {
  RgbImage image;
  if (!ReadPng(path, image).empty()) return std::nullopt;
  return image;
}

}  // namespace talework
