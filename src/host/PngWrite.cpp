// Writing PNG files without a library: screenshots are small and written rarely, so the
// pixels go into the file uncompressed (deflate's stored blocks), and the program never
// loads libpng and zlib for them. Any PNG reader reads the result.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/Png.h"

#include "base/Utf8Path.h"

namespace talework {
namespace {

constexpr std::size_t kStoredBlockMax = 65535;

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0) {
  static constexpr std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  crc = ~crc;
  for (const char byte : bytes) crc = kTable[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFU] ^ (crc >> 8);
  return ~crc;
}

void PutBig32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFFU);
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type) + std::string(data);
  out += typed;
  PutBig32(out, Crc32(typed));
}

// The zlib stream of `raw` in stored (uncompressed) deflate blocks, with its Adler-32.
std::string StoredZlib(std::string_view raw) {
  std::string out = "\x78\x01";
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char byte : raw) {
    a = (a + static_cast<std::uint8_t>(byte)) % 65521U;
    b = (b + a) % 65521U;
  }
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(kStoredBlockMax, raw.size() - at);
    const bool last = at + length == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFFU);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(~length & 0xFFU);
    out += static_cast<char>((~length >> 8) & 0xFFU);
    out.append(raw.substr(at, length));
    at += length;
  } while (at < raw.size());
  PutBig32(out, (b << 16) | a);
  return out;
}

}  // namespace

std::string StoredPngBytes(const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() !=
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
    return {};
  }
  // Each row of pixels is preceded by its filter type, 0 (none).
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
  std::string raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(image.rgb.data()) + static_cast<std::size_t>(y) * rowBytes,
               rowBytes);
  }
  std::string header;
  PutBig32(header, static_cast<std::uint32_t>(image.width));
  PutBig32(header, static_cast<std::uint32_t>(image.height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter choice, no interlace

  std::string file = "\x89PNG\r\n\x1a\n";
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", StoredZlib(raw));
  PutChunk(file, "IEND", "");
  return file;
}

std::string WritePng(const std::string& path, const RgbImage& image) {
  const std::string file = StoredPngBytes(image);
  if (file.empty()) return "the image is empty";
  return ReplaceFileSafely(Utf8Path(path), file, Links::Follow);
}

NewFile WriteNewPng(const std::filesystem::path& path, const RgbImage& image) {
  const std::string file = StoredPngBytes(image);
  if (file.empty()) return {"the image is empty"};
  return CreateNewFile(path, file);
}

}  // namespace talework
