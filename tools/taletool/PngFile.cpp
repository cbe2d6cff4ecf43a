#include "taletool/PngFile.h"

#include <png.h>

namespace talework::tool {

std::string ReadPng(const std::string& path, RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    const std::string error = png.message;
    png_image_free(&png);
    return error;
  }
  png.format = PNG_FORMAT_RGB;
  constexpr png_uint_32 kMaxSide = 4096;  // pictures are at most 320 x 200; refuse absurd sizes early
  if (png.width > kMaxSide || png.height > kMaxSide) {
    png_image_free(&png);
    return "the image is " + std::to_string(png.width) + " x " + std::to_string(png.height) +
           " pixels, far too big";
  }
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
    const std::string error = png.message;
    png_image_free(&png);
    return error;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = (static_cast<std::uint32_t>(rgb[3 * i]) << 16) |
                      (static_cast<std::uint32_t>(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
  }
  return "";
}

std::string WritePng(const std::string& path, const RgbImage& image) {
  std::vector<png_byte> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (std::uint32_t p : image.pixels) {
    rgb.push_back(static_cast<png_byte>(p >> 16));
    rgb.push_back(static_cast<png_byte>(p >> 8));
    rgb.push_back(static_cast<png_byte>(p));
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    const std::string error = png.message;
    png_image_free(&png);
    return error;
  }
  return "";
}

}  // namespace talework::tool
