#pragma once
// The line being typed as the screen grid shows it, for a view that shows it elsewhere (the
// reading view's pane): the console echoes the line into the grid from where the prompt
// left the cursor, wrapping and scrolling like any text, and tells only the caret's cell.
// This follows the echo from the caret: where the line began (the caret at its first key),
// upward as the rows scroll, and to where the prompt is written again after a second Tab
// listed the choices below it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "screen/GridCell.h"

namespace talework {

class ScreenGrid;

class EchoedLine {
 public:
  // Looks at the grid again: `caret` is the caret's cell while a line is typed, nothing
  // otherwise (the line has ended).
  void Follow(const ScreenGrid& grid, const std::optional<GridCell>& caret);

  bool Typing() const { return typing_; }
  // The typed text (code page 437) and the caret's offset in it.
  const std::string& Text() const { return text_; }
  std::size_t Caret() const { return caret_; }

 private:
  // Whether row `row` begins with the prompt that stood before the line.
  bool PromptAt(const ScreenGrid& grid, int row) const;

  bool typing_ = false;
  int startRow_ = 1;
  int startColumn_ = 1;
  std::uint64_t scrolls_ = 0;  // the grid's scroll count when startRow_ was right
  std::string prompt_;         // the cells before the line on its first row
  std::string text_;
  std::size_t caret_ = 0;
};

}  // namespace talework
