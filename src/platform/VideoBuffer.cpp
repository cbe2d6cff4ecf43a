/*
 * Bounds-checked block moves and fills over the graphics memory, each accepted one counted in
 * version_ so that a change can be noticed, and decoding of its two-bit pixels into colour
 * numbers.
 */
#include "platform/VideoBuffer.h"

#include <cstring>

namespace talework {
namespace {

bool Inside(int offset, int count) {
  // Subtracting count from the size, instead of adding it to offset, keeps a huge count from
  // overflowing.
  return count >= 0 && offset >= 0 && offset <= VideoBuffer::kBytes - count;
}

}  // namespace

void VideoBuffer::Move(int to, int from, int count) {
  if (!Inside(to, count) || !Inside(from, count)) return;
  std::memmove(bytes_.data() + to, bytes_.data() + from, static_cast<std::size_t>(count));
  ++version_;
}

void VideoBuffer::Fill(int offset, int count, std::uint8_t byte) {
  if (!Inside(offset, count)) return;
  std::memset(bytes_.data() + offset, byte, static_cast<std::size_t>(count));
  if (byte != 0 && count > 0) blank_ = false;
  ++version_;
}

int VideoBuffer::Pixel(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return 0;
  const int offset = (y % 2 == 0 ? 0 : kOddBank) + (y / 2) * kBytesPerLine + x / 4;
  // The leftmost pixel is in the top two bits: x = 5 is in the row's byte 1, shifted by 4.
  const int shift = 6 - 2 * (x % 4);
  return (At(offset) >> shift) & 3;
}

int VideoBuffer::ColourAt(int x, int y) const {
  const int pixel = Pixel(x, y);
  if (pixel == 0) return background_;
  return 2 * pixel + (palette_ == 1 ? 1 : 0);
}

}  // namespace talework
