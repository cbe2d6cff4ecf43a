#include "pictures/Decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "screen/VideoBuffer.h"

namespace talework {
namespace {

constexpr int kRunStreamStart = 16;
constexpr long long kBankBytes = VideoBuffer::kOddBank;
constexpr long long kLine = VideoBuffer::kBytesPerLine;
constexpr std::size_t kMaxRun = 128;  // the bytes one run header gives at most

int Word(const PictureWords& buffer, int index) {
  return index >= 0 && index < kPictureBufferWords ? buffer[static_cast<std::size_t>(index)] : 0;
}

// The put step of the decoder: the write position, the bytes left in the row and the bank.
// Positions are kept wide, since a malformed W can move them far outside the video buffer.
// A run is taken a row at a time: the bytes that fit in the row are written at once, and the
// bounds of the video buffer are checked once for them.
class Painter {
 public:
  Painter(const PictureWords& buffer, std::span<std::uint8_t, VideoBuffer::kBytes> screen)
      : screen_(screen),
        doubled_(Word(buffer, 3) != 0),
        start_(Word(buffer, 4)),
        limit_(Word(buffer, 5)),
        width_(Word(buffer, 6)),
        position_(start_ - 1),
        left_(width_) {}

  bool Full() const { return full_; }

  // Puts each of `bytes` in turn, as the byte-by-byte step would.
  void PutAll(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty() && !full_) {
      if (left_ <= 0 && !StartRow()) return;
      // The byte that starts a row is drawn even when W leaves no room for it.
      const long long room = std::max<long long>(1, doubled_ ? (left_ + 1) / 2 : left_);
      const std::size_t count =
          static_cast<std::size_t>(std::min<long long>(room, static_cast<long long>(bytes.size())));
      PutInRow(bytes.first(count));
      bytes = bytes.subspan(count);
    }
  }

 private:
  // Moves to the start of the next row, or of the odd bank once the even one is full;
  // false once both are (more data than rows: the rest is not drawn).
  bool StartRow() {
    long long next = position_ + 1 + kLine - width_;
    left_ = width_;
    const long long bound = next > kBankBytes ? limit_ + kBankBytes : limit_;
    if (next >= bound) {
      if (odd_) {
        full_ = true;
        return false;
      }
      odd_ = true;
      next = start_ + kBankBytes;
    }
    position_ = next - 1;
    return true;
  }

  // Puts `bytes` that all fit in the current row: no step starts another row.
  void PutInRow(std::span<const std::uint8_t> bytes) {
    if (!doubled_) {
      Write(position_ + 1, bytes);
      position_ += static_cast<long long>(bytes.size());
      left_ -= static_cast<long long>(bytes.size());
      return;
    }
    std::array<std::uint8_t, 2 * kMaxRun> wide{};
    std::size_t n = 0;
    for (const std::uint8_t byte : bytes) {
      const std::array<std::uint8_t, 2> two = Doubled(byte);
      wide[n++] = two[0];
      wide[n++] = two[1];
    }
    Write(position_ + 1, std::span<const std::uint8_t>(wide).first(n));
    position_ += static_cast<long long>(n);
    left_ -= static_cast<long long>(n);
  }

  // A byte of four pixels as two bytes, each pixel twice.
  static std::array<std::uint8_t, 2> Doubled(int byte) {
    return {static_cast<std::uint8_t>((byte & 192) | ((byte >> 2) & 60) | ((byte >> 4) & 3)),
            static_cast<std::uint8_t>((byte & 3) | ((byte << 2) & 60) | ((byte << 4) & 192))};
  }

  // Every byte the put step gives is drawn where it lands, even outside the rectangle that
  // S, E and W describe (a doubled row of odd width runs one byte past W, as it did on DOS);
  // only the bytes that would land outside the video buffer are dropped.
  void Write(long long offset, std::span<const std::uint8_t> bytes) {
    long long from = offset;
    long long to = offset + static_cast<long long>(bytes.size());
    if (from < 0 || to > VideoBuffer::kBytes) {
      from = std::max<long long>(from, 0);
      to = std::min<long long>(to, VideoBuffer::kBytes);
      if (from >= to) return;
    }
    std::memcpy(screen_.data() + from, bytes.data() + (from - offset), static_cast<std::size_t>(to - from));
  }

  std::span<std::uint8_t, VideoBuffer::kBytes> screen_;
  bool doubled_ = false;
  long long start_ = 0;
  long long limit_ = 0;
  long long width_ = 0;
  long long position_ = 0;
  long long left_ = 0;
  bool odd_ = false;
  bool full_ = false;
};

// Copies the bytes at offsets `from` to `to` of the block into `out`, which takes a run:
// the run stream's bounds keep them inside the buffer and at most a run long. Gives how many.
std::size_t CopyBlockBytes(const PictureWords& buffer, long long from, long long to,
                           std::array<std::uint8_t, kMaxRun>& out) {
  if (from < 0 || to >= 2LL * kPictureBufferWords || to - from >= static_cast<long long>(kMaxRun)) return 0;
  if (to < from) return 0;
  const std::size_t count = static_cast<std::size_t>(to - from + 1);
  if constexpr (std::endian::native == std::endian::little) {
    // The words are held as the file had them, little-endian: the block's bytes in order.
    std::memcpy(out.data(), reinterpret_cast<const unsigned char*>(buffer.data()) + from, count);
  } else {
    for (std::size_t i = 0; i < count; ++i)
      out[i] = static_cast<std::uint8_t>(PictureByte(buffer, from + static_cast<long long>(i)));
  }
  return count;
}

// Decodes the run stream into `screen`, the video buffer's bytes.
void DrawRuns(const PictureWords& buffer, std::span<std::uint8_t, VideoBuffer::kBytes> screen) {
  // The last offset of the run stream: L - 8, cut off at the end of the buffer.
  const long long last = std::min<long long>(Word(buffer, 0) - 8LL, 2LL * kPictureBufferWords - 1);
  Painter painter(buffer, screen);
  std::array<std::uint8_t, kMaxRun> run{};
  long long p = kRunStreamStart;
  while (p <= last - 1 && !painter.Full()) {
    const int header = PictureByte(buffer, p);
    std::size_t count = 0;
    if (header < 128) {
      // A run cut off by the end of the block draws only the bytes inside it.
      const long long end = std::min<long long>(p + header + 1, last);
      count = CopyBlockBytes(buffer, p + 1, end, run);
      p += header + 2;
    } else {
      count = static_cast<std::size_t>(header - 127);
      std::memset(run.data(), PictureByte(buffer, p + 1), count);
      p += 2;
    }
    painter.PutAll(std::span<const std::uint8_t>(run).first(count));
  }
}

}  // namespace

int PictureByte(const PictureWords& buffer, long long offset) {
  if (offset < 0 || offset >= 2LL * kPictureBufferWords) return 0;
  const int word = Word(buffer, static_cast<int>(offset / 2));
  return offset % 2 == 0 ? (word & 0xFF) : (word >> 8);
}

void DecodePicture(const PictureWords& buffer, VideoBuffer& video) {
  video.SetBackground(PictureByte(buffer, 2));
  video.SetPalette(PictureByte(buffer, 4));
  video.Change([&buffer](std::span<std::uint8_t, VideoBuffer::kBytes> screen) { DrawRuns(buffer, screen); });
}

}  // namespace talework
