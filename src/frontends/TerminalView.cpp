/*
 * Turns the game's text grid and graphics pixels into a frame of terminal cells, which is returned
 * and not drawn here. ComposeFrame fixes the position first, then fills the rows as half-block
 * picture or text, lays the overlay over them, sets the cursor and puts the size notice last;
 * later writes replace earlier ones, so that order decides what stays visible. Pixels reach the
 * frame by way of BlockColour, which reduces a block to one colour, and TerminalColour, which
 * renumbers it. Writes go through Put, which drops cells outside the frame, so the helpers need
 * not clip to the terminal.
 */
#include "frontends/TerminalView.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "screen/Cp437.h"
#include "screen/Font8x8.h"
#include "screen/ScreenGrid.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

// A block is 4x4 pixels, so an 8x8 game cell becomes two terminal columns by one terminal row,
// whose upper and lower halves are a block each.
constexpr int kBlockPixels = 4;
constexpr int kCellPixels = 8;
constexpr int kPictureWidth = kPictureColumns;
static_assert(kPictureWidth == VideoBuffer::kWidth / kBlockPixels);
constexpr int kGraphicsColumns = 40;
// Row 25 is never written, so 24 rows show the whole screen.
constexpr int kNeededRows = ScreenGrid::kBottomRow;
constexpr char32_t kUpperHalfBlock = U'\u2580';

// A glyph without ink matches any area of zero pixels, so without this test a black patch of a
// picture would count as text.
bool HasInk(std::uint8_t byte) {
  for (const std::uint8_t line : kFont8x8[byte]) {
    if (line != 0) return true;
  }
  return false;
}

// A row of the picture area where some text can still be seen is shown as text.
bool RowShowsText(const ScreenGrid& grid, const VideoBuffer& video, int row) {
  for (int column = 1; column <= grid.Columns(); ++column) {
    const std::uint8_t byte = grid.Cell(row, column);
    if (HasInk(byte) && CellShowsGlyph(video, row, column, byte)) return true;
  }
  return false;
}

void PutTextRow(TerminalFrame& frame, const ScreenGrid& grid, int row, int y, int left, bool unicode) {
  for (int column = 1; column <= grid.Columns(); ++column) {
    frame.Put(y, left + column - 1, TerminalCell{TerminalGlyph(grid.Cell(row, column), unicode)});
  }
}

// Stops after `columns` cells; zero or a negative count writes nothing.
void PutBytes(TerminalFrame& frame, std::string_view bytes, int y, int x, int columns, bool unicode,
              bool blinks) {
  for (std::size_t i = 0; i < bytes.size() && static_cast<int>(i) < columns; ++i) {
    TerminalCell cell{TerminalGlyph(static_cast<std::uint8_t>(bytes[i]), unicode)};
    cell.blinks = blinks;
    frame.Put(y, x + static_cast<int>(i), cell);
  }
}

// The overlay over the laid-out grid, whose row 1, column 1 is at (top, textLeft); the
// screen's rows are `width` cells wide from `left` (the picture's half blocks too).
void PutOverlay(TerminalFrame& frame, const ScreenOverlay& overlay, int columns, int top, int textLeft,
                int left, int width, bool unicode) {
  // Clears the full width before writing: with the picture on, the text fills just the middle of
  // it, and half blocks would remain on both sides.
  for (std::size_t i = 0; i < overlay.page.size(); ++i) {
    const int y = top + overlay.firstRow - 1 + static_cast<int>(i);
    for (int x = left; x < left + width; ++x) frame.Put(y, x, TerminalCell{});
    PutBytes(frame, overlay.page[i], y, textLeft, columns, unicode, false);
  }
  for (const OverlayText& text : overlay.texts) {
    const int y = top + text.row - 1;
    if (y < frame.rows) {
      PutBytes(frame, text.bytes, y, textLeft + text.column - 1, columns - text.column + 1, unicode,
               text.blinks);
    } else if (text.blinks) {
      // A blinking text below the terminal's last row shrinks to its first byte at the right end
      // of row 24. On 24 rows `top` is 0, so text for row 25 would land at y 24 and is moved to y
      // 23.
      PutBytes(frame, text.bytes.substr(0, 1), top + ScreenGrid::kBottomRow - 1, textLeft + columns - 1, 1,
               unicode, true);
    }
  }
}

// The inverse cell this leaves at (0, 0) is what PutReadingNote checks before it takes the top
// row.
void PutNotice(TerminalFrame& frame, int width) {
  const std::string notice =
      " enlarge the terminal to " + std::to_string(width) + "x" + std::to_string(kNeededRows) + " ";
  for (std::size_t i = 0; i < notice.size(); ++i) {
    frame.Put(0, static_cast<int>(i),
              TerminalCell{static_cast<char32_t>(notice[i]), kDefaultColour, kDefaultColour, true});
  }
}

}  // namespace

char32_t TerminalGlyph(std::uint8_t byte, bool unicode) {
  if (unicode) {
    const std::string_view glyph = Cp437Glyph(byte);
    std::size_t pos = 0;
    return DecodeUtf8(glyph, pos);
  }
  if (byte == 0) return U' ';
  return byte >= 0x20 && byte < 0x7F ? static_cast<char32_t>(byte) : U'?';
}

void PutPictureRow(TerminalFrame& frame, const VideoBuffer& video, int row, int y, int left, int colours) {
  const int upperBlock = 2 * (row - 1);
  for (int x = 0; x < kPictureWidth; ++x) {
    const int upper = TerminalColour(BlockColour(video, x, upperBlock), colours);
    const int lower = TerminalColour(BlockColour(video, x, upperBlock + 1), colours);
    // Colour pairs hold two different colours: one colour is a blank on it.
    const TerminalCell cell = upper == lower ? TerminalCell{U' ', (lower + 1) % colours, lower}
                                             : TerminalCell{kUpperHalfBlock, upper, lower};
    frame.Put(y, left + x, cell);
  }
}

// With 25 rows or more the screen is centred: 30 rows give 2. With fewer the result can be
// negative, which cuts rows off the top and keeps row 24 in sight: 20 rows give -4, so rows 5 to
// 24 show.
int ScreenTopRow(int terminalRows) {
  return terminalRows >= ScreenGrid::kRows ? (terminalRows - ScreenGrid::kRows) / 2
                                           : terminalRows - kNeededRows;
}

const TerminalCell& TerminalFrame::At(int row, int column) const {
  static const TerminalCell kOutside{};
  if (row < 0 || row >= rows || column < 0 || column >= columns) return kOutside;
  return cells[static_cast<std::size_t>(row * columns + column)];
}

void TerminalFrame::Put(int row, int column, const TerminalCell& cell) {
  if (row < 0 || row >= rows || column < 0 || column >= columns) return;
  cells[static_cast<std::size_t>(row * columns + column)] = cell;
}

std::string TerminalFrame::RowText(int row) const {
  std::string text;
  for (int column = 0; column < columns; ++column) text += EncodeUtf8(At(row, column).glyph);
  return text;
}

TerminalFrame ComposeFrame(const ScreenGrid& grid, const VideoBuffer* picture, const TerminalLook& look,
                           std::optional<GridCell> caret, const ScreenOverlay& overlay) {
  TerminalFrame frame;
  // Clamped before the multiplication, as a negative size would turn into a huge std::size_t.
  frame.rows = std::max(look.rows, 0);
  frame.columns = std::max(look.columns, 0);
  frame.cells.assign(static_cast<std::size_t>(frame.rows * frame.columns), TerminalCell{});

  const bool showPicture = picture != nullptr && grid.Columns() == kGraphicsColumns && look.colours >= 8 &&
                           look.unicode && look.columns >= kPictureWidth && look.rows >= kNeededRows;
  // The wide width applies only when the terminal already has those columns, so the notice below
  // never asks for more columns on account of the picture.
  const int width = showPicture ? kPictureWidth : grid.Columns();
  const int top = ScreenTopRow(look.rows);
  const int left = look.columns >= width ? (look.columns - width) / 2 : 0;
  // Centres the text within the picture's width: on 100 columns with a picture, `left` is 10 and
  // `textLeft` is 30.
  const int textLeft = left + (width - grid.Columns()) / 2;
  bool textInPicture = false;
  for (int row = 1; row <= ScreenGrid::kRows; ++row) {
    const int y = top + row - 1;
    if (y < 0 || y >= frame.rows) continue;
    if (showPicture && row <= kPictureRows && !RowShowsText(grid, *picture, row)) {
      PutPictureRow(frame, *picture, row, y, left, look.colours);
    } else {
      textInPicture = textInPicture || (showPicture && row <= kPictureRows);
      PutTextRow(frame, grid, row, y, textLeft, look.unicode);
    }
  }
  // Pixels only for a picture area that is all picture: text stays text, and typing into it
  // (the whole screen is the text window while pictures are off) costs no picture each key;
  // a page looked back at covers the picture.
  if (showPicture && !textInPicture && overlay.page.empty()) {
    frame.pictureRow = top;
    frame.pictureColumn = left;
  }
  PutOverlay(frame, overlay, grid.Columns(), top, textLeft, left, width, look.unicode);
  if (caret && overlay.page.empty()) {
    const int y = top + caret->row - 1;
    const int x = textLeft + caret->column - 1;
    if (y >= 0 && y < frame.rows && x >= 0 && x < frame.columns) {
      frame.cursorRow = y;
      frame.cursorColumn = x;
    }
  }
  if (look.columns < width || look.rows < kNeededRows) PutNotice(frame, width);
  return frame;
}

// The background wins unless another colour fills at least 4 of the 16 pixels, so a thin line
// survives against a larger background. With 10 background pixels, 4 of colour 2 and 2 of colour 5
// the result is 2; on a tie the lower number wins.
int BlockColour(const VideoBuffer& video, int blockX, int blockY) {
  const int background = video.Background();
  std::array<int, 16> counts{};
  for (int y = blockY * kBlockPixels; y < (blockY + 1) * kBlockPixels; ++y) {
    for (int x = blockX * kBlockPixels; x < (blockX + 1) * kBlockPixels; ++x) {
      ++counts[static_cast<std::size_t>(video.ColourAt(x, y) & 15)];
    }
  }
  int best = background;
  int bestCount = 0;
  for (int colour = 0; colour < 16; ++colour) {
    const int count = counts[static_cast<std::size_t>(colour)];
    if (colour != background && count > bestCount) {
      best = colour;
      bestCount = count;
    }
  }
  constexpr int kQuarter = kBlockPixels * kBlockPixels / 4;
  return bestCount >= kQuarter ? best : background;
}

// Demands an exact match: ink must be pixel value 3 and the rest 0, so one stray pixel makes the
// cell a picture. Bit 7 of a glyph line is its leftmost pixel.
bool CellShowsGlyph(const VideoBuffer& video, int row, int column, std::uint8_t byte) {
  const Glyph8x8& glyph = kFont8x8[byte];
  const int x0 = (column - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      const bool ink = ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
      if (video.Pixel(x0 + x, y0 + y) != (ink ? 3 : 0)) return false;
    }
  }
  return true;
}

// Swaps bits 0 and 2, since PC colours keep blue in the low bit and terminal colours red: 1
// becomes 4, 6 becomes 3. The bright bit survives only with 16 colours: 12 becomes 9 there, but 1
// with 8.
int TerminalColour(int colour, int colours) {
  const int c = colour & 15;
  const int base = ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2);
  return colours >= 16 && (c & 8) != 0 ? base + 8 : base;
}

// Numbers the pairs from 1, because curses reserves pair 0. A foreground has `colours - 1` slots,
// its own colour being skipped: with 8 colours, 2 on 1 is 16 and 2 on 3 is 17, up to 56 for 7 on
// 6. The two must differ, as 2 on 2 would also give 16; PutPictureRow picks another foreground for
// that reason.
int ColourPair(int foreground, int background, int colours) {
  return foreground * (colours - 1) + (background < foreground ? background : background - 1) + 1;
}

}  // namespace talework
