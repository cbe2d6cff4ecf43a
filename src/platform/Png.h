#pragma once
// PNG files of RGB images (libpng), for screenshots.

#include <optional>
#include <string>

#include "platform/ScreenImage.h"

namespace talework {

// Writes `image` as an 8-bit RGB PNG file at `path`. Returns an empty text on success,
// else the reason in plain words.
std::string WritePng(const std::string& path, const RgbImage& image);
// Reads a PNG file as RGB (any colour type is converted); nothing when it cannot be read.
std::optional<RgbImage> ReadPng(const std::string& path);

}  // namespace talework
