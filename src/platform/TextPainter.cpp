#include "platform/TextPainter.h"

#include "platform/Font8x8.h"
#include "platform/VideoBuffer.h"

namespace talework {
namespace {

constexpr int kCellPixels = 8;
constexpr int kGraphicsColumns = 40;

int LineOffset(int scanLine) {
  return (scanLine % 2 == 0 ? 0 : VideoBuffer::kOddBank) + (scanLine / 2) * VideoBuffer::kBytesPerLine;
}

// Four glyph bits to four 2-bit pixels of value 3.
std::uint8_t Widen(int nibble) {
  int byte = 0;
  for (int bit = 0; bit < 4; ++bit) {
    if ((nibble >> bit) & 1) byte |= 3 << (2 * bit);
  }
  return static_cast<std::uint8_t>(byte);
}

}  // namespace

void PaintCell(VideoBuffer& video, int row, int column, std::uint8_t byte) {
  if (row < 1 || row > ScreenGrid::kRows || column < 1 || column > kGraphicsColumns) return;
  const Glyph8x8& glyph = kFont8x8[byte];
  for (int y = 0; y < kCellPixels; ++y) {
    const int offset = LineOffset((row - 1) * kCellPixels + y) + (column - 1) * 2;
    video.Put(offset, Widen(glyph[static_cast<std::size_t>(y)] >> 4));
    video.Put(offset + 1, Widen(glyph[static_cast<std::size_t>(y)] & 15));
  }
}

void TextPainter::CellWritten(int row, int column, std::uint8_t byte) {
  if (grid_.Columns() == kGraphicsColumns) PaintCell(video_, row, column, byte);
}

void TextPainter::ScreenCleared() {
  video_.Clear();
}

void TextPainter::RowsScrolled() {
  if (grid_.Columns() != kGraphicsColumns) return;
  constexpr int kLastScrolledLine = ScreenGrid::kBottomRow * kCellPixels - 1;  // 191
  for (int line = 0; line <= kLastScrolledLine; ++line) {
    const int from = line + kCellPixels;
    for (int x = 0; x < VideoBuffer::kBytesPerLine; ++x) {
      const std::uint8_t byte = from <= kLastScrolledLine ? video_.At(LineOffset(from) + x) : 0;
      video_.Put(LineOffset(line) + x, byte);
    }
  }
}

}  // namespace talework
