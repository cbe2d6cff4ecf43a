/*
 * Turns a map layout into a whole terminal frame: a title bar, a window onto the drawn map, and a
 * caption at the bottom. Show keeps the layout and marks the drawing stale; Compose redraws it
 * when it is stale or the terminal's width changed. Compose then centres the window once per
 * layout, clamps it and copies the visible rows into the frame. Move shifts the window freely and
 * leaves the limits to the next Compose.
 */
#include "frontends/TerminalMapView.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "map/MapText.h"
#include "screen/Cp437.h"

namespace talework {
namespace {

// The labels' widths: MapText's own, and as narrow as it allows, for more rooms across.
constexpr int kWideLabel = 16;
constexpr int kNarrowLabel = 12;
constexpr int kTitleRows = 1;
constexpr int kCaptionRows = 2;
constexpr std::u32string_view kTitle =
    U" Map of the rooms you have been in (@: you are here)   F3 or Esc: close, arrows: move";

std::u32string Decoded(std::string_view utf8) {
  std::u32string text;
  // DecodeUtf8 moves `pos` past the character it read, which is what ends this loop.
  for (std::size_t pos = 0; pos < utf8.size();) text += DecodeUtf8(utf8, pos);
  return text;
}

// The caption's rows of at most `width` characters, words kept whole where they can be.
std::vector<std::u32string> CaptionRows(const std::u32string& text, int width) {
  std::vector<std::u32string> rows;
  // Compose passes the columns less 2, which is negative on a tiny terminal and would become a
  // huge unsigned limit.
  const auto limit = static_cast<std::size_t>(std::max(1, width));
  std::u32string rest = text;
  while (!rest.empty()) {
    if (rest.size() <= limit) {
      rows.push_back(rest);
      break;
    }
    // The search starts at `limit` itself, so a word that fills the row exactly and has its space
    // just after it stays whole.
    std::size_t cut = rest.rfind(U' ', limit);
    // Without a usable space the word is broken at the limit. A cut of 0 would add an empty row
    // and make no progress.
    if (cut == std::u32string::npos || cut == 0) cut = limit;
    rows.push_back(rest.substr(0, cut));
    // The space at the break is dropped, so the next row does not begin with it.
    rest.erase(0, std::min(rest.size(), cut + (rest[cut] == U' ' ? 1 : 0)));
  }
  return rows;
}

void PutText(TerminalFrame& frame, int row, int column, std::u32string_view text, bool unicode,
             bool inverse = false) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t glyph = unicode ? text[i] : AsciiMapGlyph(text[i]);
    frame.Put(row, column + static_cast<int>(i),
              TerminalCell{glyph, kDefaultColour, kDefaultColour, inverse});
  }
}

}  // namespace

char32_t AsciiMapGlyph(char32_t glyph) {
  // One glyph gives one character, so the drawing keeps its columns in ASCII.
  if (glyph < 0x80) return glyph;
  switch (glyph) {
    case U'─':
      return U'-';
    case U'│':
      return U'|';
    case U'→':
      return U'>';
    case U'←':
      return U'<';
    case U'↑':
    case U'▲':
      return U'^';
    case U'↓':
    case U'▼':
      return U'v';
    case U'○':
      return U'o';
    case U'…':
      return U'.';
    default:
      // The corners, tees and crossings of the lines and boxes.
      return glyph >= 0x2500 && glyph <= 0x257F ? U'+' : U'?';
  }
}

void TerminalMapView::Show(std::shared_ptr<const MapLayout> layout) {
  // The same layout shown again keeps the scroll position and the revision.
  if (layout == layout_) return;
  layout_ = std::move(layout);
  ++revision_;
  lines_.clear();
  // The drawing waits for Compose, which knows the terminal's width; 0 makes it draw.
  labelWidth_ = 0;
  centred_ = false;
}

void TerminalMapView::Draw(int labelWidth) {
  labelWidth_ = labelWidth;
  lines_.clear();
  caption_.clear();
  // Compose may draw twice in a row, so nothing of the earlier drawing may stay.
  hereRow_ = hereColumn_ = 0;
  if (layout_ == nullptr) return;
  const std::string text = MapText(*layout_, MapTextStyle{labelWidth});
  for (std::size_t pos = 0; pos < text.size();) {
    // The last line may lack a line break: find then gives npos, which min turns into the end of
    // the text.
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    lines_.push_back(Decoded(std::string_view(text).substr(pos, end - pos)));
    pos = end + 1;
  }
  for (const MapCell& cell : layout_->cells) {
    if (!cell.here) continue;
    caption_ = "You are here. " + (cell.dark ? std::string("A dark place: you saw nothing there.")
                                             : Cp437ToUtf8(cell.description));
    // The player's box begins "┌N@".
    const std::u32string mark = U"┌" + Decoded(std::to_string(cell.room)) + U"@";
    // The box is looked up in the decoded drawing, so its place is in characters, not bytes, and
    // fits the current label width. Room 12 is found by "┌12@"; if no row has the mark, the place
    // stays 0, 0.
    for (std::size_t row = 0; row < lines_.size(); ++row) {
      const std::size_t at = lines_[row].find(mark);
      if (at == std::u32string::npos) continue;
      hereRow_ = static_cast<int>(row);
      hereColumn_ = static_cast<int>(at);
    }
  }
}

int TerminalMapView::Width() const {
  int width = 0;
  for (const std::u32string& line : lines_) width = std::max(width, static_cast<int>(line.size()));
  return width;
}

void TerminalMapView::Move(int columns, int rows) {
  left_ += columns;
  top_ += rows;
  ++revision_;
}

TerminalFrame TerminalMapView::Compose(const TerminalLook& look) {
  TerminalFrame frame;
  frame.rows = std::max(0, look.rows);
  frame.columns = std::max(0, look.columns);
  frame.cells.assign(static_cast<std::size_t>(frame.rows) * static_cast<std::size_t>(frame.columns),
                     TerminalCell{});
  std::u32string title(kTitle.substr(0, static_cast<std::size_t>(frame.columns)));
  // Padded to the full width, so that the inverse bar reaches the right edge.
  title.resize(static_cast<std::size_t>(frame.columns), U' ');
  PutText(frame, 0, 0, title, look.unicode, true);
  // One more row stays blank above the caption: 25 rows leave 25 - 1 - 2 - 1 = 21 for the map.
  const int area = std::max(0, frame.rows - kTitleRows - kCaptionRows - 1);
  // The labels as wide as they can be with the whole map across the terminal, else narrow.
  if (labelWidth_ == 0 || columns_ != frame.columns) {
    columns_ = frame.columns;
    Draw(kWideLabel);
    // Even the narrow drawing may be too wide; it is then scrolled sideways.
    if (Width() > frame.columns) Draw(kNarrowLabel);
  }
  const int width = Width();
  const int height = static_cast<int>(lines_.size());
  if (!centred_) {
    // The player's room in the middle of what is shown (its box is about 16 wide, 3 high).
    top_ = hereRow_ + 1 - area / 2;
    // With the box at column 100, labels of 16 and 80 columns, this gives 100 + 8 - 40 = 68.
    left_ = hereColumn_ + labelWidth_ / 2 - frame.columns / 2;
    centred_ = true;
  }
  // The clamped values are stored, so moves past an edge do not add up. The inner max keeps the
  // upper limit from falling below 0 when the map is smaller than the area.
  top_ = std::clamp(top_, 0, std::max(0, height - area));
  left_ = std::clamp(left_, 0, std::max(0, width - frame.columns));
  if (layout_ == nullptr || layout_->cells.empty())
    PutText(frame, kTitleRows + 1, 1, U"No room seen yet.", look.unicode);
  for (int row = 0; row < area && top_ + row < height; ++row) {
    const std::u32string& line = lines_[static_cast<std::size_t>(top_ + row)];
    // A line that ends left of the window has nothing to show, and substr throws when it starts
    // past the end.
    if (static_cast<int>(line.size()) <= left_) continue;
    PutText(frame, kTitleRows + row, 0,
            std::u32string_view(line).substr(static_cast<std::size_t>(left_),
                                             static_cast<std::size_t>(frame.columns)),
            look.unicode);
  }
  const std::vector<std::u32string> caption = CaptionRows(Decoded(caption_), frame.columns - 2);
  // Caption text beyond the two rows is left out.
  for (int row = 0; row < kCaptionRows && row < static_cast<int>(caption.size()); ++row) {
    PutText(frame, frame.rows - kCaptionRows + row, 1, caption[static_cast<std::size_t>(row)], look.unicode);
  }
  return frame;
}

}  // namespace talework
