#include "platform/VideoBuffer.h"

namespace talework {

int VideoBuffer::Pixel(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return 0;
  const int offset = (y % 2 == 0 ? 0 : kOddBank) + (y / 2) * kBytesPerLine + x / 4;
  const int shift = 6 - 2 * (x % 4);
  return (At(offset) >> shift) & 3;
}

int VideoBuffer::ColourAt(int x, int y) const {
  const int pixel = Pixel(x, y);
  if (pixel == 0) return background_;
  return 2 * pixel + (palette_ == 1 ? 1 : 0);
}

}  // namespace talework
