/*
 * Moves RGB pixels between RgbImage and PNG data, on disk or in memory, through libpng's png_image
 * calls. Both readers parse only the header themselves and then share FinishRead, which checks the
 * size, converts to RGB and replaces the caller's image last. Both writers first check the pixel
 * buffer against the stated size, because libpng is given no buffer length.
 */
#include "platform/Png.h"

#include <png.h>

namespace talework {
namespace {

// Screens and pictures are at most 640 x 200; a larger file is refused before its pixels
// are read, so a hostile PNG cannot ask for gigabytes.
constexpr png_uint_32 kMaxSide = 4096;

}  // namespace

// The simplified libpng interface: no error longjmps to guard against.
std::string WritePng(const std::string& path, const RgbImage& image) {
  // The signs are tested first, as a negative side would become a huge number when cast. A 320 x
  // 200 image must hold exactly 192000 bytes.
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
  if (png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) == 0) {
    return "cannot write " + path + ": " + png.message;
  }
  return {};
}

namespace {

// Reads the pixels of a PNG whose header has been read into `png`.
std::string FinishRead(png_image& png, RgbImage& image) {
  png.format = PNG_FORMAT_RGB;
  // A side of 4096 still passes, so the buffer below is at most 4096 * 4096 * 3 = 50331648 bytes.
  // This return skips the finishing call, so it frees libpng's state itself.
  if (png.width > kMaxSide || png.height > kMaxSide) {
    png_image_free(&png);
    return "the image is " + std::to_string(png.width) + " x " + std::to_string(png.height) +
           " pixels, far too big";
  }
  RgbImage read;
  read.width = static_cast<int>(png.width);
  read.height = static_cast<int>(png.height);
  // The zeros matter: with a null background, libpng lays transparent pixels over what the buffer
  // already holds, here black.
  read.rgb.assign(PNG_IMAGE_SIZE(png), 0);
  if (png_image_finish_read(&png, nullptr, read.rgb.data(), 0, nullptr) == 0) {
    const std::string error = png.message;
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
    const std::string error = png.message;
    png_image_free(&png);
    return error;
  }
  return FinishRead(png, image);
}

std::string DecodePng(std::string_view bytes, RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  // libpng reads from `bytes` in place, so the view has to stay valid until FinishRead is done.
  if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
    const std::string error = png.message;
    png_image_free(&png);
    return "not a PNG image (" + error + ")";
  }
  return FinishRead(png, image);
}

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
  // With a null buffer libpng only works out the size needed; the second call writes the data and
  // sets `size` to the bytes used.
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

std::optional<RgbImage> ReadPng(const std::string& path) {
  RgbImage image;
  if (!ReadPng(path, image).empty()) return std::nullopt;
  return image;
}

}  // namespace talework
