// PNG files encoded in memory with libpng, compressed, for the tools (taletool pak2png), which
// write the files themselves so that they can say why a write failed. The program's own
// screenshots use the writer without a library (PngWrite.cpp).

#include <png.h>

#include "host/Png.h"

namespace talework {

std::string EncodePng(const RgbImage& image, std::string& bytes) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() !=
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
    return "the image is empty";
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&png, nullptr, &size, 0, image.rgb.data(), 0, nullptr) == 0) {
    return png.message;
  }
  bytes.assign(size, '\0');
  if (png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgb.data(), 0, nullptr) == 0) {
    return png.message;
  }
  bytes.resize(size);
  return {};
}

NewFile WriteNewCompressedPng(const std::filesystem::path& path, const RgbImage& image) {
  std::string bytes;
  const std::string why = EncodePng(image, bytes);
  if (!why.empty()) return {why};
  return CreateNewFile(path, bytes);
}

}  // namespace talework
