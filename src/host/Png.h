#pragma once
// PNG files of RGB images: written for screenshots by the program itself (no library is
// loaded for them), read (and encoded in memory) with libpng by the tools and the tests.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/SafeFile.h"
#include "screen/RgbImage.h"

namespace talework {

// `image` as the bytes of an 8-bit RGB PNG file (stored, not compressed); empty when the
// image is empty.
std::string StoredPngBytes(const RgbImage& image);
// Writes `image` as an 8-bit RGB PNG file at `path`, a path the player named (a link is
// followed), replacing it safely. Returns an empty text on success, else the reason in
// plain words.
std::string WritePng(const std::string& path, const RgbImage& image);
// Writes `image` into a new file at `path`, never through a link (a numbered screenshot in
// a folder others may write).
NewFile WriteNewPng(const std::filesystem::path& path, const RgbImage& image);
// Reads a PNG file as RGB (any colour type is converted; alpha is laid over black) into
// `image`. Returns an empty text on success, else the reason; `image` is then unchanged.
std::string ReadPng(const std::string& path, RgbImage& image);
// The same, for callers that need no reason: nothing when the file cannot be read.
std::optional<RgbImage> ReadPng(const std::string& path);

// The same in memory, with libpng (compressed), for callers that read and write the files
// themselves and so can say why a file could not be read or written.
std::string EncodePng(const RgbImage& image, std::string& bytes);
std::string DecodePng(std::string_view bytes, RgbImage& image);
// WriteNewPng's safe new file, compressed with libpng: a window's screenshot, where the
// front-end's module links the library anyway.
NewFile WriteNewCompressedPng(const std::filesystem::path& path, const RgbImage& image);

}  // namespace talework
