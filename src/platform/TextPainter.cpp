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

// Four glyph bits to four 2-bit pixels of value 3, for every nibble.
constexpr std::array<std::uint8_t, 16> WidenTable() {
  std::array<std::uint8_t, 16> table{};
  for (int nibble = 0; nibble < 16; ++nibble) {
    int byte = 0;
    for (int bit = 0; bit < 4; ++bit) {
      if ((nibble >> bit) & 1) byte |= 3 << (2 * bit);
    }
    table[static_cast<std::size_t>(nibble)] = static_cast<std::uint8_t>(byte);
  }
  return table;
}

constexpr std::array<std::uint8_t, 16> kWiden = WidenTable();

}  // namespace

void PaintCell(VideoBuffer& video, int row, int column, std::uint8_t byte) {
  if (row < 1 || row > ScreenGrid::kRows || column < 1 || column > kGraphicsColumns) return;
  const Glyph8x8& glyph = kFont8x8[byte];
  for (int y = 0; y < kCellPixels; ++y) {
    const int offset = LineOffset((row - 1) * kCellPixels + y) + (column - 1) * 2;
    const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
    video.Put(offset, kWiden[bits >> 4]);
    video.Put(offset + 1, kWiden[bits & 15]);
  }
}

void TextPainter::CellsWritten(int row, int column, std::string_view bytes) {
  if (grid_.Columns() != kGraphicsColumns) return;
  for (char byte : bytes) PaintCell(video_, row, column++, static_cast<std::uint8_t>(byte));
}

void TextPainter::ScreenCleared() {
  video_.Clear();
}

void TextPainter::RowsScrolled() {
  if (grid_.Columns() != kGraphicsColumns) return;
  // Scan lines 8 to 191 move up by eight, that is four lines within each bank of even and
  // odd lines; the last text row's eight scan lines are blanked.
  constexpr int kLinesPerBank = ScreenGrid::kBottomRow * kCellPixels / 2;  // 96
  constexpr int kShift = kCellPixels / 2 * VideoBuffer::kBytesPerLine;
  constexpr int kKept = kLinesPerBank * VideoBuffer::kBytesPerLine - kShift;
  for (const int bank : {0, VideoBuffer::kOddBank}) {
    video_.Move(bank, bank + kShift, kKept);
    video_.Fill(bank + kKept, kShift, 0);
  }
}

}  // namespace talework
