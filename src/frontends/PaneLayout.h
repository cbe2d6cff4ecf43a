#pragma once
// The reading view's pane as pure state, shared by the front-ends that show it (the window,
// the terminal): the text stream's paragraphs flowed into lines of a given width by a
// measuring function, the open paragraph (the prompt) with the line being typed after it,
// the scroll position (newest at the bottom, looking back by lines), and how far the player
// has read. The front-end draws the lines; nothing here knows of fonts or pixels beyond
// the widths the measuring function gives (a window's glyph advances, a terminal's cells).
//
// Paragraphs are wrapped once, when they end; only the open paragraph is wrapped again as
// it grows. A new width or measure wraps everything again. The lines of at most the
// stream's kept paragraphs are held, so memory stays flat however long the game.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/TextStream.h"

namespace talework {

// How a piece of the pane's text is shown: the game's text, or the player's typed line.
enum class PaneStyle : std::uint8_t { Text, Typed };

struct PaneRun {
  std::string text;  // code page 437
  PaneStyle style = PaneStyle::Text;
  bool operator==(const PaneRun&) const = default;
};

// A place in the stream: a paragraph (by its number) and a byte offset into its text
// followed by its typed line. kWholeParagraph stands past the end of an ended paragraph.
struct PanePoint {
  static constexpr std::size_t kWholeParagraph = std::numeric_limits<std::size_t>::max();
  std::uint64_t paragraph = 0;
  std::size_t offset = 0;
  auto operator<=>(const PanePoint&) const = default;
};

struct PaneLine {
  std::uint64_t paragraph = 0;
  std::size_t begin = 0;   // offsets of the line's text in its paragraph
  std::size_t end = 0;     // (the blanks at a break belong to neither line)
  bool last = false;       // the paragraph's last line
  bool separator = false;  // the quiet mark of a cleared screen, no text
  std::vector<PaneRun> runs;
};

// The line being typed: its text (code page 437) and the caret's offset in it.
struct PaneInput {
  std::string text;
  std::size_t caret = 0;
};

// Where the caret stands: a line and the width of the line's text before it.
struct PaneCaret {
  std::size_t line = 0;
  int x = 0;
  bool operator==(const PaneCaret&) const = default;
};

class PaneLayout {
 public:
  // The width of `text` (code page 437, no line ends) in `style`. It must add up: the width
  // of two pieces side by side is the sum of theirs, as with a font's glyph advances
  // without kerning, or a terminal's cells.
  using Measure = std::function<int(std::string_view text, PaneStyle style)>;

  // Lines are at most `width` wide, measured by `measure`; `measureKey` names the measure
  // (a font and its size) so that a change of it, or of the width, wraps everything anew.
  void SetMeasure(int width, int measureKey, Measure measure);

  // Takes in the stream as it is now: paragraphs that ended since the last time are
  // wrapped, those the stream dropped are dropped, and the open paragraph is wrapped again
  // with `input` (the line being typed, in a line wait) after it. A player looking back
  // keeps the same lines in view as new ones come.
  void Update(const std::deque<StreamParagraph>& paragraphs, const StreamParagraph& open,
              const std::optional<PaneInput>& input);

  // The lines, the oldest first; the open paragraph's (if it has any text) last.
  std::size_t Size() const { return lines_.size() + open_.size(); }
  const PaneLine& Line(std::size_t index) const;
  // Where the caret of the line being typed stands (none outside a line wait).
  std::optional<PaneCaret> Caret() const { return caret_; }

  // The first line the player has not read whole when everything up to `read` is read
  // (Size() when all is read).
  std::size_t FirstUnread(PanePoint read) const;
  // The point just after line `index`: read up to there when it was the last line seen.
  PanePoint EndOf(std::size_t index) const;
  // The point after everything the stream holds now.
  PanePoint End() const;

  // Looking back: `lines` further back (negative: forward), for a pane of `rows` rows.
  void Scroll(int lines, std::size_t rows);
  // Back to the newest lines.
  void Live() { back_ = 0; }
  // Lines looked back from the newest; 0 when the newest lines are shown.
  std::size_t Back() const { return back_; }
  // Shows `rows` rows from line `first` on (as far as there are lines below it).
  void ShowFrom(std::size_t first, std::size_t rows);
  // The first line shown in a pane of `rows` rows.
  std::size_t FirstShown(std::size_t rows) const;

 private:
  void Wrap(const StreamParagraph& paragraph, const std::optional<PaneInput>& input,
            std::vector<PaneLine>& out) const;
  void WrapAll(const std::deque<StreamParagraph>& paragraphs);

  int width_ = 0;
  int measureKey_ = 0;
  Measure measure_;
  bool rewrap_ = true;
  std::deque<PaneLine> lines_;  // the ended paragraphs'
  std::vector<PaneLine> open_;  // the open paragraph's
  std::uint64_t openNumber_ = 0;
  std::size_t openLength_ = 0;
  std::uint64_t wrappedUpTo_ = 0;  // the number after the last ended paragraph wrapped
  bool wrappedAny_ = false;
  std::optional<PaneCaret> caret_;
  std::size_t back_ = 0;
};

}  // namespace talework
