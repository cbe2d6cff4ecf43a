#include "pictures/PictureFile.h"

#include <optional>
#include <string>

#include "ports/FileSystem.h"

namespace talework {
namespace {

// N is a 16-bit count, so no well-formed file is longer than this; anything after the
// block is ignored.
constexpr std::size_t kMaxPictureFileBytes = kPictureHeaderBytes + 65535;

int ByteAt(const std::string& bytes, std::size_t offset) {
  return static_cast<unsigned char>(bytes[offset]);
}

}  // namespace

bool ReadPictureFile(const FileSystem& files, std::string_view fileName, PictureWords& buffer) {
  const std::optional<std::string> bytes = files.ReadFile(fileName, kMaxPictureFileBytes);
  if (!bytes || bytes->size() < kPictureHeaderBytes || ByteAt(*bytes, 0) != kPictureMarker) return false;
  const std::size_t count = static_cast<std::size_t>(ByteAt(*bytes, 5) | (ByteAt(*bytes, 6) << 8));
  if (count > 2 * buffer.size() || bytes->size() < kPictureHeaderBytes + count) return false;

  buffer.fill(0);
  // Two bytes a word, the low one first; an odd count leaves the high byte of the last 0.
  const std::size_t words = count / 2;
  for (std::size_t i = 0; i < words; ++i) {
    buffer[i] = static_cast<std::uint16_t>(ByteAt(*bytes, kPictureHeaderBytes + 2 * i) |
                                           (ByteAt(*bytes, kPictureHeaderBytes + 2 * i + 1) << 8));
  }
  if (count % 2 != 0)
    buffer[words] = static_cast<std::uint16_t>(ByteAt(*bytes, kPictureHeaderBytes + count - 1));
  return true;
}

}  // namespace talework
