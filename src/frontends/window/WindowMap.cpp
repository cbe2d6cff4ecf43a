/*
 * Draws the player's room map as a full panel over the window with an SDL renderer. Show takes a
 * layout, Move and Point change the view and the room pointed at, and Changed compares these with
 * what Draw last recorded. Draw works in a fixed order: Fit picks the font size and Measure the
 * cell sizes, Place sets the origin, and from then on X and Y turn lattice coordinates into
 * pixels. Lines, stubs and boxes come next, with the caption and title strips painted last over
 * whatever runs beneath them. Point relies on the origin and sizes the last Draw left.
 */
#include "frontends/window/WindowMap.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "map/GridPlacement.h"
#include "map/MapText.h"

namespace talework {
namespace {

// Below this the labels could no longer be read: a larger map moves instead.
constexpr int kSmallestPixels = 11;

// Colours are 0xRRGGBB, the byte order in which SetColour and DrawArrow take them apart.
constexpr std::uint32_t kPanel = 0x1B2130;
constexpr std::uint32_t kTitle = 0xFFFFFF;
constexpr std::uint32_t kMuted = 0xA8B0C0;
constexpr std::uint32_t kLine = 0xD0D4DC;
constexpr std::uint32_t kBox = 0xFDF8E8;
constexpr std::uint32_t kBoxText = 0x202020;
constexpr std::uint32_t kHere = 0xFFD24A;
constexpr std::uint32_t kDark = 0x4A4A4A;
constexpr std::uint32_t kDarkText = 0xDDDDDD;

// The words of the marks in code page 437: a turning arrow has no glyph there, "o" stands in.
constexpr MarkWords kWindowMarks{"o", "!", false};
constexpr char kUpGlyph = '\x1E';    // ▲
constexpr char kDownGlyph = '\x1F';  // ▼

// The casts to Uint8 keep the low byte of each shift, so 0x1B2130 gives red 0x1B, green 0x21 and
// blue 0x30.
void SetColour(SDL_Renderer* renderer, std::uint32_t rgb) {
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                         static_cast<Uint8>(rgb), 255);
}

// The pixels of a lattice coordinate within its cell: the lanes at a third and two thirds of
// the gutter, then the box's sides and middle.
int Offset(int step, int gutter, int box) {
  // With a gutter of 24 and a box of 120 the steps fall at 8, 16, 24, 84 and 144, the last being
  // the box's far side.
  switch (step) {
    case kOuterLane:
      return gutter / 3;
    case kInnerLane:
      return 2 * gutter / 3;
    case kNearSide:
      return gutter;
    case kCellMiddle:
      return gutter + box / 2;
    default:
      return gutter + box;
  }
}

// The lines of `text` that fit `width` pixels, words kept whole where they can be.
std::vector<std::string> Wrapped(const ReadingFont& font, std::string_view text, int width) {
  // Greedy: a word joins the line while the whole line still measures within the width. A single
  // word wider than that gets a line of its own, uncut, so the callers' Text has to shorten it.
  // Empty text gives no lines.
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Without a further space find gives npos, which min turns into the end of the text; pos then
    // steps past the end and the loop stops.
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::string_view word = text.substr(pos, end - pos);
    const std::string tried = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (!line.empty() && font.Width(tried, PaneStyle::Text) > width) {
      lines.push_back(std::move(line));
      line = std::string(word);
    } else {
      line = tried;
    }
    pos = end + 1;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

// The opening size stays in largest_ as the ceiling for Fit, so a font shrunk for a big map can
// grow back. Measuring here gives Move and Point usable cell sizes before the first draw.
WindowMap::WindowMap(SDL_Renderer* renderer, int fontPixels)
    : renderer_(renderer), font_(fontPixels), largest_(fontPixels) {
  Measure();
}

// Must follow each change of the font size, as all placing rests on these four values. At size 12
// a gutter is 24 and a box 120 wide; the height holds two label lines and the number line, plus a
// little padding.
void WindowMap::Measure() {
  const int pixels = font_.Size();
  gutterX_ = pixels * 2;
  gutterY_ = pixels * 2;
  boxWidth_ = pixels * 10;
  boxHeight_ = 3 * font_.LineHeight() + pixels / 2;
}

// Takes the tighter of the two directions. For 5 columns and 4 rows in 800x600, across is 62 and
// down 33.9, giving 12.9 and 17.7, so the font becomes 12 if it was opened at least that large.
void WindowMap::Fit(int width, int height) {
  // In font sizes: a column is 12 across, a row about 6 down, and the title and the caption
  // take about 9.5 lines' worth.
  int pixels = largest_;
  if (layout_ != nullptr && !layout_->cells.empty()) {
    const double across = layout_->columns * 12.0 + 2.0;
    const double down = layout_->rows * 6.1 + 9.5;
    // The lower bound is itself held to largest_, since std::clamp needs its low bound not above
    // its high one, even for a font opened below kSmallestPixels.
    pixels = std::clamp(static_cast<int>(std::min(width / across, height / down)),
                        std::min(kSmallestPixels, largest_), largest_);
  }
  if (pixels != font_.Size()) font_.SetSize(pixels);
  Measure();
}

// Showing the same layout again keeps the player's view; another one drops the move and the
// pointed room, which belonged to the old cells.
void WindowMap::Show(std::shared_ptr<const MapLayout> layout) {
  if (layout == layout_) return;
  layout_ = std::move(layout);
  moveX_ = moveY_ = 0;
  pointed_ = 0;
}

// Moving the view right shifts the map left, hence the minus. Nothing is limited here: Place trims
// the move to the map's edges at the next draw.
void WindowMap::Move(int columns, int rows) {
  moveX_ -= columns * (gutterX_ + boxWidth_);
  moveY_ -= rows * (gutterY_ + boxHeight_);
}

// The right and bottom edges are exclusive, and a point in a gutter leaves 0, so the caption falls
// back to the player's room.
void WindowMap::Point(int x, int y) {
  pointed_ = 0;
  if (layout_ == nullptr) return;
  for (const MapCell& cell : layout_->cells) {
    const Box box = BoxOf(cell);
    if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) pointed_ = cell.room;
  }
}

bool WindowMap::Changed(int width, int height) const {
  return drawn_ != layout_.get() || width != drawnWidth_ || height != drawnHeight_ || moveX_ != drawnMoveX_ ||
         moveY_ != drawnMoveY_ || pointed_ != drawnPointed_;
}

// The quotient picks the cell and the remainder the position within it, which Offset turns into
// pixels. Y does the same downwards.
int WindowMap::X(int lattice) const {
  return originX_ + (lattice / kLatticePitch) * (gutterX_ + boxWidth_) +
         Offset(lattice % kLatticePitch, gutterX_, boxWidth_);
}

int WindowMap::Y(int lattice) const {
  return originY_ + (lattice / kLatticePitch) * (gutterY_ + boxHeight_) +
         Offset(lattice % kLatticePitch, gutterY_, boxHeight_);
}

WindowMap::Box WindowMap::BoxOf(const MapCell& cell) const {
  // One lattice step before the middle is the near side, so this is the box's top-left corner.
  const MapPoint middle = MapLayout::Middle(cell.column, cell.row);
  return {X(middle.x - 1), Y(middle.y - 1), boxWidth_, boxHeight_};
}

// Needs a layout, and the sizes from Measure. The extra gutter in each direction leaves room for
// lanes and stubs beyond the last column and row.
void WindowMap::Place(int width, int height) {
  const int line = font_.LineHeight();
  const int top = 2 * line;              // the title
  const int bottom = height - 4 * line;  // the caption
  const int mapWidth = layout_->columns * (gutterX_ + boxWidth_) + gutterX_;
  const int mapHeight = layout_->rows * (gutterY_ + boxHeight_) + gutterY_;
  const MapCell* here = nullptr;
  for (const MapCell& cell : layout_->cells) here = cell.here ? &cell : here;
  // A map that fits stands in the middle; a larger one begins with the player's room in the
  // middle and moves within its own edges.
  const auto place = [](int area, int size, int at, int& move) {
    if (size <= area) {
      move = 0;
      return (area - size) / 2;
    }
    // With an area of 800, a map of 1000 and the player at 900, wanted is -500 but the clamp stops
    // at -200, where the map's right edge meets the window's.
    const int wanted = area / 2 - at;
    const int origin = std::clamp(wanted + move, area - size, 0);
    // Stores the move that really took effect (300 in that case), so key presses beyond an edge do
    // not pile up and have to be undone before the map moves back.
    move = origin - wanted;
    return origin;
  };
  // Measured from the map's own corner, not the window's. Without a player's room it is 0, and a
  // large map begins at its left and top edges.
  const int hereX = here != nullptr ? here->column * (gutterX_ + boxWidth_) + gutterX_ + boxWidth_ / 2 : 0;
  const int hereY = here != nullptr ? here->row * (gutterY_ + boxHeight_) + gutterY_ + boxHeight_ / 2 : 0;
  originX_ = place(width, mapWidth, hereX, moveX_);
  // A window lower than the title and caption would give a negative area; 0 keeps the clamp's
  // bounds in order.
  originY_ = top + place(std::max(0, bottom - top), mapHeight, hereY, moveY_);
}

void WindowMap::Fill(int x, int y, int width, int height, std::uint32_t rgb) {
  SetColour(renderer_, rgb);
  const SDL_Rect rect{x, y, width, height};
  SDL_RenderFillRect(renderer_, &rect);
}

int WindowMap::Text(std::string_view text, int x, int y, std::uint32_t colour, std::uint32_t background,
                    int maxWidth, bool centred) {
  // Bytes can be dropped one by one because code page 437 has one byte a character. Spaces before
  // the cut go too, so the dots follow a word.
  std::string shown(text);
  if (font_.Width(shown, PaneStyle::Text) > maxWidth) {
    while (!shown.empty() && font_.Width(shown + "..", PaneStyle::Text) > maxWidth) shown.pop_back();
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    shown += "..";
  }
  // The surface is freed here, as is the texture made from it; rect keeps the width for the return
  // value. Draw uses that width to set the key help after the title.
  SDL_Surface* surface = font_.Render(shown, PaneStyle::Text, colour, background);
  if (surface == nullptr) return 0;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const SDL_Rect rect{centred ? x - surface->w / 2 : x, y, surface->w, surface->h};
  if (texture != nullptr) SDL_RenderCopy(renderer_, texture, nullptr, &rect);
  if (texture != nullptr) SDL_DestroyTexture(texture);
  SDL_FreeSurface(surface);
  return rect.w;
}

void WindowMap::DrawLine(const MapConnection& connection) {
  const int thickness = std::max(2, font_.Size() / 8);
  // Each rectangle reaches half the thickness beyond both ends, which closes the corners between
  // steps. From (10, 20) to (50, 20) at thickness 2 it starts at (9, 19) and is 42 by 2.
  for (std::size_t i = 1; i < connection.path.size(); ++i) {
    const int x0 = X(connection.path[i - 1].x);
    const int y0 = Y(connection.path[i - 1].y);
    const int x1 = X(connection.path[i].x);
    const int y1 = Y(connection.path[i].y);
    // The steps are straight along x or y: each is a thin rectangle.
    Fill(std::min(x0, x1) - thickness / 2, std::min(y0, y1) - thickness / 2, std::abs(x1 - x0) + thickness,
         std::abs(y1 - y0) + thickness, kLine);
  }
  // The last step of the path gives the arrow its direction, so a path needs two points to have
  // one.
  if (connection.OneWay() && connection.path.size() >= 2) {
    DrawArrow(connection.path[connection.path.size() - 2], connection.path.back());
  }
}

// Only the sign of the last step counts, not its length. Pointing right with its tip at (100, 50)
// and a size of 10, the other corners are (90, 45) and (90, 55).
void WindowMap::DrawArrow(MapPoint from, MapPoint tip) {
  const float size = static_cast<float>(font_.Size()) * 0.6F;
  const float tipX = static_cast<float>(X(tip.x));
  const float tipY = static_cast<float>(Y(tip.y));
  const float dx = tip.x > from.x ? 1.0F : tip.x < from.x ? -1.0F : 0.0F;
  const float dy = tip.y > from.y ? 1.0F : tip.y < from.y ? -1.0F : 0.0F;
  const SDL_Color colour{static_cast<Uint8>(kLine >> 16), static_cast<Uint8>(kLine >> 8),
                         static_cast<Uint8>(kLine), 255};
  const std::array<SDL_Vertex, 3> corners{
      SDL_Vertex{{tipX, tipY}, colour, {0, 0}},
      SDL_Vertex{{tipX - dx * size - dy * size / 2, tipY - dy * size - dx * size / 2}, colour, {0, 0}},
      SDL_Vertex{{tipX - dx * size + dy * size / 2, tipY - dy * size + dx * size / 2}, colour, {0, 0}},
  };
  // With no texture the triangle takes the colour of its vertices, not the one SetColour set.
  SDL_RenderGeometry(renderer_, nullptr, corners.data(), 3, nullptr, 0);
}

void WindowMap::DrawStubs(const MapCell& cell) {
  const int thickness = std::max(2, font_.Size() / 8);
  for (const MapStub& stub : ExitStubs(cell)) {
    const GridSpot step = CompassStep(stub.direction);
    const int x0 = X(stub.from.x);
    const int y0 = Y(stub.from.y);
    const int x1 = X(stub.to.x);
    const int y1 = Y(stub.to.y);
    Fill(std::min(x0, x1) - thickness / 2, std::min(y0, y1) - thickness / 2, std::abs(x1 - x0) + thickness,
         std::abs(y1 - y0) + thickness, kMuted);
    const std::string mark = MarkText(stub.exit, kWindowMarks);
    const int line = font_.LineHeight();
    // The mark stands beyond the stub's outer end: right of it, left of it by its own width, or
    // centred on it for a stub straight up or down.
    const int textX = step.column > 0   ? x1 + 2
                      : step.column < 0 ? x1 - font_.Width(mark, PaneStyle::Text) - 2
                                        : x1;
    const int textY = step.row < 0 ? y1 - line : step.row > 0 ? y1 : y1 - line / 2;
    Text(mark, textX, textY, kMuted, kPanel, gutterX_, step.column == 0);
  }
}

void WindowMap::DrawCell(const MapCell& cell) {
  const Box box = BoxOf(cell);
  const int border = cell.here ? std::max(3, font_.Size() / 5) : 1;
  // Dark wins over the player's room for the fill; the thicker white frame still shows where the
  // player is.
  const std::uint32_t fill = cell.dark ? kDark : cell.here ? kHere : kBox;
  Fill(box.x - border, box.y - border, box.width + 2 * border, box.height + 2 * border,
       cell.here ? kTitle : kLine);
  Fill(box.x, box.y, box.width, box.height, fill);
  const std::uint32_t ink = cell.dark ? kDarkText : kBoxText;
  const int pad = font_.Size() / 3;
  const int line = font_.LineHeight();
  // The label on up to two lines, the second cut when it is longer still.
  const std::vector<std::string> label =
      Wrapped(font_, cell.dark ? "(dark)" : cell.label, box.width - 2 * pad);
  for (std::size_t i = 0; i < std::min<std::size_t>(label.size(), 2); ++i) {
    std::string text = label[i];
    // The second line takes in all the remaining ones, so that Text finds it too long and ends it
    // with "..", showing that the label goes on.
    for (std::size_t more = 2; i == 1 && more < label.size(); ++more) text += " " + label[more];
    Text(text, box.x + box.width / 2, box.y + pad / 2 + static_cast<int>(i) * line, ink, fill,
         box.width - 2 * pad, true);
  }
  // The last line: the room's number, and where up and down lead.
  std::string marks;
  for (const int direction : {kUpExit, kDownExit}) {
    const MapExit& exit = cell.exits[static_cast<std::size_t>(direction)];
    if (exit.mark == ExitMark::None) continue;
    if (!marks.empty()) marks += "  ";
    marks += direction == kUpExit ? kUpGlyph : kDownGlyph;
    marks += MarkText(exit, kWindowMarks);
  }
  // Fixed at the third line even for a one-line label, so the numbers line up across a row of
  // boxes.
  const int second = box.y + pad / 2 + 2 * line;
  Text(std::to_string(cell.room), box.x + pad, second, ink, fill, box.width / 2);
  if (!marks.empty()) {
    const int width = font_.Width(marks, PaneStyle::Text);
    Text(marks, box.x + box.width - pad - width, second, ink, fill, box.width / 2);
  }
}

void WindowMap::DrawCaption(int width, int height) {
  const int line = font_.LineHeight();
  const int margin = font_.Size();
  const MapCell* shown = nullptr;
  for (const MapCell& cell : layout_->cells) {
    // A pointed room takes precedence; the player's room counts only while pointed_ is 0.
    if (cell.room == pointed_ || (pointed_ == 0 && cell.here)) shown = &cell;
  }
  // Clears the strip first, as a map larger than its area is drawn down into it.
  Fill(0, height - 4 * line, width, 4 * line, kPanel);
  if (shown == nullptr) return;
  std::string text = shown->dark ? std::string("A dark place: you saw nothing there.") : shown->description;
  if (shown->here) text = "You are here. " + text;
  int y = height - 4 * line + line / 2;
  for (const std::string& row : Wrapped(font_, text, width - 2 * margin)) {
    // Rows that would not fit whole are left out. With a line of 20 in a height of 600 they start
    // at 530, 550 and 570, so three are shown.
    if (y + line > height) break;
    Text(row, margin, y, kTitle, kPanel, width - 2 * margin);
    y += line;
  }
}

void WindowMap::Draw(int width, int height) {
  drawn_ = layout_.get();
  drawnWidth_ = width;
  drawnHeight_ = height;
  // Comes before the margin and all other measures, which depend on the font size it settles.
  Fit(width, height);
  SetColour(renderer_, kPanel);
  SDL_RenderClear(renderer_);
  const int margin = font_.Size();
  if (layout_ == nullptr || layout_->cells.empty()) {
    Text("No map: no room seen yet.", margin, margin / 2, kTitle, kPanel, width - 2 * margin);
  } else {
    Place(width, height);
    // Lines go first so that the boxes cover them where they meet.
    for (const MapConnection& connection : layout_->connections) DrawLine(connection);
    for (const MapCell& cell : layout_->cells) {
      DrawStubs(cell);
      DrawCell(cell);
    }
    for (const MapBlock& block : layout_->blocks) {
      // Level 0 gets no heading; the others show their sign, as "Level +1" or "Level -2".
      if (block.level == 0) continue;
      const std::string level =
          "Level " + std::string(block.level > 0 ? "+" : "-") + std::to_string(std::abs(block.level));
      Text(level, X(kLatticePitch * block.column + kNearSide),
           Y(kLatticePitch * block.row) - font_.LineHeight() / 2, kMuted, kPanel, boxWidth_);
    }
    DrawCaption(width, height);
    // Painted after the map for the same reason as the caption's strip: a moved map can reach
    // under the title.
    Fill(0, 0, width, 2 * font_.LineHeight(), kPanel);
    const int used = Text("Map of the rooms you have been in (white frame: you are here)", margin,
                          font_.LineHeight() / 2, kTitle, kPanel, width / 2);
    Text("F3 or Esc: close   arrows: move", margin + used + 2 * margin, font_.LineHeight() / 2, kMuted,
         kPanel, std::max(0, width - used - 4 * margin));
  }
  // Recorded only now because Place may have trimmed the move; the values from before it would
  // make Changed ask for another draw.
  drawnMoveX_ = moveX_;
  drawnMoveY_ = moveY_;
  drawnPointed_ = pointed_;
}

}  // namespace talework
