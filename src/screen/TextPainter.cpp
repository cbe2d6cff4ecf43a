#include "screen/TextPainter.h"

#include <algorithm>
#include <array>
#include <span>

#include "screen/Font8x8.h"
#include "screen/VideoBuffer.h"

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
  const char cell[] = {static_cast<char>(byte)};
  PaintCells(video, row, column, std::string_view(cell, 1));
}

void PaintCells(VideoBuffer& video, int row, int column, std::string_view bytes) {
  // Only the cells on the screen are drawn: a row of 25, columns 1 to 40.
  if (row < 1 || row > ScreenGrid::kRows || column > kGraphicsColumns) return;
  if (column < 1) {
    const std::size_t skipped = static_cast<std::size_t>(1 - static_cast<long long>(column));
    bytes.remove_prefix(std::min(skipped, bytes.size()));
    column = 1;
  }
  bytes = bytes.substr(0, static_cast<std::size_t>(kGraphicsColumns - column + 1));
  if (bytes.empty()) return;
  // Drawn in place, a scan line at a time: the rows and columns above keep every byte inside.
  video.Change([&](std::span<std::uint8_t, VideoBuffer::kBytes> screen) {
    for (int y = 0; y < kCellPixels; ++y) {
      std::size_t at = static_cast<std::size_t>(LineOffset((row - 1) * kCellPixels + y) + (column - 1) * 2);
      for (const char byte : bytes) {
        const std::uint8_t bits = kFont8x8[static_cast<std::uint8_t>(byte)][static_cast<std::size_t>(y)];
        screen[at] = kWiden[bits >> 4];
        screen[at + 1] = kWiden[bits & 15];
        at += 2;
      }
    }
  });
}

void TextPainter::CellsWritten(int row, int column, std::string_view bytes) {
  if (grid_.Columns() != kGraphicsColumns) return;
  PaintCells(video_, row, column, bytes);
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
