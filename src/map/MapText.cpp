/*
 * Draws a finished layout as lines of box-drawing text. TextGrid turns lattice x into text
 * columns, while lattice y is the text row as it stands. The drawing functions write to a
 * TextCanvas, which keeps line arms and written characters in separate layers and joins them only
 * in Lines. Connections, boxes and stubs share the arms layer, so their lines merge where they
 * meet. Captions come last, because they go only where the canvas is still blank.
 */
#include "map/MapText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "screen/Cp437.h"

namespace talework {
namespace {

// The four arms a box-drawing character may have.
constexpr std::uint8_t kArmNorth = 1;
constexpr std::uint8_t kArmSouth = 2;
constexpr std::uint8_t kArmEast = 4;
constexpr std::uint8_t kArmWest = 8;

// The character for each set of arms, indexed by the arm bits.
constexpr const char* kArmGlyphs[16] = {" ", "╵", "╷", "│", "╶", "└", "┌", "├",
                                        "╴", "┘", "┐", "┤", "─", "┴", "┬", "┼"};

constexpr int kGutterWidth = 4;  // a blank, the two lanes, a blank

// A grid of text cells, each with a set of arms and perhaps a character, which hides the arms when
// present. Writes outside the grid are dropped.
class TextCanvas {
 public:
  TextCanvas(int width, int height)
      : width_(width), arms_(static_cast<std::size_t>(width) * height, 0), glyphs_(arms_.size()) {}

  // Adds to the arms already there: a horizontal line (12) across a vertical one (3) gives 15, the
  // "┼".
  void Arms(int x, int y, std::uint8_t arms) {
    if (Inside(x, y)) arms_[Index(x, y)] |= arms;
  }
  void Glyph(int x, int y, std::string glyph) {
    if (Inside(x, y)) glyphs_[Index(x, y)] = std::move(glyph);
  }
  // Writes code page 437 text from `x` on, one character a cell.
  void Text(int x, int y, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      Glyph(x + static_cast<int>(i), y, std::string(Cp437Glyph(static_cast<std::uint8_t>(text[i]))));
    }
  }
  // A cell outside the canvas is not blank, so a caption that would run over the edge is left out.
  bool Blank(int x, int y) const {
    return Inside(x, y) && arms_[Index(x, y)] == 0 && glyphs_[Index(x, y)].empty();
  }

  // A straight line of arms from (x0, y0) to (x1, y1).
  void Line(int x0, int y0, int x1, int y1) {
    // End cells get only the arm that points inwards: from x 2 to 4 the arms are east, both, west.
    // That is how four lines make a box with proper corners. A slanted line draws nothing.
    if (y0 == y1) {
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
        Arms(x, y0,
             static_cast<std::uint8_t>((x > std::min(x0, x1) ? kArmWest : 0) |
                                       (x < std::max(x0, x1) ? kArmEast : 0)));
      }
    } else if (x0 == x1) {
      for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        Arms(x0, y,
             static_cast<std::uint8_t>((y > std::min(y0, y1) ? kArmNorth : 0) |
                                       (y < std::max(y0, y1) ? kArmSouth : 0)));
      }
    }
  }

  std::string Lines() const {
    std::string text;
    const int height = width_ == 0 ? 0 : static_cast<int>(arms_.size()) / width_;
    for (int y = 0; y < height; ++y) {
      std::string line;
      std::size_t kept = 0;
      for (int x = 0; x < width_; ++x) {
        const std::string& glyph = glyphs_[Index(x, y)];
        line += glyph.empty() ? kArmGlyphs[arms_[Index(x, y)]] : glyph;
        // `kept` counts bytes, not columns, as the characters are UTF-8 of varying length; it ends
        // after the last cell with content.
        if (!glyph.empty() || arms_[Index(x, y)] != 0) kept = line.size();
      }
      line.resize(kept);
      text += line + "\n";
    }
    while (text.size() >= 2 && text.ends_with("\n\n")) text.pop_back();  // the empty lanes below
    return text;
  }

 private:
  // The signs are tested before Index casts to an unsigned type. x needs its own upper bound, or
  // it would run on into the next row.
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && Index(x, y) < arms_.size(); }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0;
  std::vector<std::uint8_t> arms_;
  std::vector<std::string> glyphs_;
};

// The text column of each lattice x, the text row being the lattice y itself.
class TextGrid {
 public:
  explicit TextGrid(int boxWidth) : boxWidth_(boxWidth) {}
  // With a box 18 wide a cell takes 22 columns: lattice x 7, the west side of column 1, falls on
  // 22 + 4 = 26, its middle on 35 and its east side on 43.
  int Column(int latticeX) const {
    const int base = (latticeX / kLatticePitch) * (kGutterWidth + boxWidth_);
    switch (latticeX % kLatticePitch) {
      case kOuterLane:
        return base + 1;
      case kInnerLane:
        return base + 2;
      case kNearSide:
        return base + kGutterWidth;
      case kCellMiddle:
        return base + kGutterWidth + boxWidth_ / 2;
      default:
        return base + kGutterWidth + boxWidth_ - 1;
    }
  }
  // The last gutter needs no blank after its lanes, hence the - 1: two columns of 18-wide boxes
  // give 47, and the last lane is at 46.
  int Width(int columns) const { return columns * (kGutterWidth + boxWidth_) + kGutterWidth - 1; }

 private:
  int boxWidth_;
};

// A label cut to `width` characters: at the last blank within it where there is one.
std::string CutLabel(const std::string& label, std::size_t width) {
  if (label.size() <= width) return label;
  // The search starts at index `width`, so a word that just fits is kept: "Inside house now" cut
  // to 12 gives "Inside house". A blank at index 0 is passed over, as it would leave an empty
  // label.
  const std::size_t blank = label.rfind(' ', width);
  return label.substr(0, blank != std::string::npos && blank > 0 ? blank : width);
}

// The text form's words: a small circle for an exit into the room itself, "!" before a room
// outside the table.
constexpr MarkWords kTextMarks{"\xE2\x97\x8B", "!", false};  // ○

// Places UTF-8 `text` so that it ends at column `right`, one code point a column.
void TextEndingAt(TextCanvas& canvas, int right, int y, const std::string& text) {
  std::vector<std::string> points;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    DecodeUtf8(text, pos);
    points.push_back(text.substr(start, pos - start));
  }
  // Three code points ending at column 20 stand in 18, 19 and 20.
  for (std::size_t i = 0; i < points.size(); ++i) {
    canvas.Glyph(right - static_cast<int>(points.size() - 1 - i), y, points[i]);
  }
}

void DrawBox(TextCanvas& canvas, const TextGrid& grid, const MapCell& cell, int labelWidth) {
  const MapPoint middle = MapLayout::Middle(cell.column, cell.row);
  const int left = grid.Column(middle.x - 1);
  const int right = grid.Column(middle.x + 1);
  const int top = middle.y - 1;
  const int bottom = middle.y + 1;
  canvas.Line(left, top, right, top);
  canvas.Line(left, bottom, right, bottom);
  canvas.Line(left, top, left, bottom);
  canvas.Line(right, top, right, bottom);
  canvas.Text(left + 1, top, std::to_string(cell.room) + (cell.here ? "@" : ""));
  canvas.Text(left + 1, middle.y,
              cell.dark ? "(dark)" : CutLabel(cell.label, static_cast<std::size_t>(labelWidth)));
  if (cell.unreachable) canvas.Text(left + 1, bottom, "!");
  const MapExit& up = cell.exits[kUpExit];
  const MapExit& down = cell.exits[kDownExit];
  if (up.mark != ExitMark::None)
    TextEndingAt(canvas, right - 1, top, "\xE2\x96\xB2" + MarkText(up, kTextMarks));  // ▲
  if (down.mark != ExitMark::None)
    TextEndingAt(canvas, right - 1, bottom, "\xE2\x96\xBC" + MarkText(down, kTextMarks));  // ▼
}

void DrawStubs(TextCanvas& canvas, const TextGrid& grid, const MapCell& cell) {
  for (const MapStub& stub : ExitStubs(cell)) {
    canvas.Line(grid.Column(stub.from.x), stub.from.y, grid.Column(stub.to.x), stub.to.y);
    // Only one column is free for the mark, so a room outside the table shows "!" without its
    // number here.
    canvas.Glyph(grid.Column(stub.to.x), stub.to.y,
                 stub.exit.mark == ExitMark::NoRoom ? "!" : MarkText(stub.exit, kTextMarks));
  }
}

// Lines run right up to the box's border and merge with it: an east exit turns the border's "│"
// (3) into "├" (7).
void DrawConnection(TextCanvas& canvas, const TextGrid& grid, const MapConnection& connection) {
  for (std::size_t i = 1; i < connection.path.size(); ++i) {
    const MapPoint a = connection.path[i - 1];
    const MapPoint b = connection.path[i];
    canvas.Line(grid.Column(a.x), a.y, grid.Column(b.x), b.y);
  }
  if (!connection.OneWay() || connection.path.size() < 2) return;
  const MapPoint end = connection.path.back();
  const MapPoint before = connection.path[connection.path.size() - 2];
  const int dx = (end.x > before.x) - (end.x < before.x);
  const int dy = (end.y > before.y) - (end.y < before.y);
  const char* arrow = dx > 0 ? "→" : dx < 0 ? "←" : dy > 0 ? "↓" : "↑";
  // One text cell back from the border, against the direction of travel: a line heading east that
  // ends in column 26 has its arrow in 25.
  canvas.Glyph(grid.Column(end.x) - dx, end.y - dy, arrow);
}

void DrawCaption(TextCanvas& canvas, const TextGrid& grid, const MapBlock& block) {
  if (block.level == 0) return;
  const std::string caption =
      "level " + std::string(block.level > 0 ? "+" : "") + std::to_string(block.level);
  const int x = grid.Column(kLatticePitch * block.column + kNearSide);
  const int y = kLatticePitch * block.row;
  // The caption is written whole or not at all, so it never cuts into a line in the gutter above
  // the block.
  for (int i = 0; i < static_cast<int>(caption.size()); ++i) {
    if (!canvas.Blank(x + i, y)) return;
  }
  canvas.Text(x, y, caption);
}

}  // namespace

std::string MapText(const MapLayout& layout, const MapTextStyle& style) {
  const int labelWidth = std::max(style.labelWidth, 12);
  const TextGrid grid(labelWidth + 2);
  // The 2 extra rows are the lanes below the last row of rooms.
  TextCanvas canvas(grid.Width(layout.columns), kLatticePitch * layout.rows + 2);
  for (const MapConnection& connection : layout.connections) DrawConnection(canvas, grid, connection);
  for (const MapCell& cell : layout.cells) {
    DrawBox(canvas, grid, cell, labelWidth);
    DrawStubs(canvas, grid, cell);
  }
  for (const MapBlock& block : layout.blocks) DrawCaption(canvas, grid, block);
  return canvas.Lines();
}

std::string MarkText(const MapExit& exit, const MarkWords& words) {
  switch (exit.mark) {
    case ExitMark::Linked:
      return std::to_string(exit.room);
    case ExitMark::Open:
      return "?";
    case ExitMark::Itself:
      return std::string(words.itself);
    case ExitMark::NoRoom:
      return words.faultAfter ? std::to_string(exit.room) + std::string(words.fault)
                              : std::string(words.fault) + std::to_string(exit.room);
    case ExitMark::None:
      break;
  }
  return {};
}

}  // namespace talework
