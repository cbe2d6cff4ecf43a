#pragma once
// PNG files of RGB images: written for screenshots by the program itself (no library is
// loaded for them), read with libpng by the tools and the tests.

#include <optional>
#include <string>

#include "platform/ScreenImage.h"

namespace talework {

// Writes `image` as an 8-bit RGB PNG file at `path`. Returns an empty text on success,
// else the reason in plain words.
std::string WritePng(const std::string& path, const RgbImage& image);
// Reads a PNG file as RGB (any colour type is converted; alpha is laid over black) into
// `image`. Returns an empty text on success, else the reason; `image` is then unchanged.
std::string ReadPng(const std::string& path, RgbImage& image);
// The same, for callers that need no reason: nothing when the file cannot be read.
std::optional<RgbImage> ReadPng(const std::string& path);

}  // namespace talework
