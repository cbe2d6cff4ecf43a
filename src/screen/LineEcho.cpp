/*
 * Redraws the whole typed line in the grid after each key, from a remembered start cell, and works
 * out the caret's cell from the editor's caret. The start has to move up with each scroll, since
 * the next redraw and Finish both begin there. The grid's own cursor is left after the last byte
 * written, not at the caret.
 */
#include "screen/LineEcho.h"

#include <algorithm>

namespace talework {

LineEcho::LineEcho(ScreenGrid& grid, LineEditor& editor, bool questionMark) : grid_(grid), editor_(editor) {
  if (questionMark) grid_.Write("? ");
  startRow_ = grid_.CursorRow();
  startColumn_ = grid_.CursorColumn();
  caretRow_ = startRow_;
  caretColumn_ = startColumn_;
  editor_.Begin();
}

bool LineEcho::Apply(EditKey key, std::uint8_t byte) {
  const bool done = editor_.Apply(key, byte);
  Echo();
  return done;
}

void LineEcho::Echo() {
  const std::string& text = editor_.Text();
  const std::uint64_t scrolls = grid_.ScrollCount();
  grid_.SetCursor(startRow_, startColumn_);
  grid_.Write(text);
  if (shown_ > text.size()) grid_.Write(std::string(shown_ - text.size(), ' '));
  shown_ = text.size();
  // Rows that scrolled while the line was written took its start with them.
  startRow_ -= static_cast<int>(grid_.ScrollCount() - scrolls);
  const int columns = grid_.Columns();
  // With 40 columns, start column 3 and caret 40, the offset is 42: one row down, column 3.
  const int offset = startColumn_ - 1 + static_cast<int>(editor_.Caret());
  caretRow_ = std::clamp(startRow_ + offset / columns, 1, ScreenGrid::kBottomRow);
  caretColumn_ = offset % columns + 1;
}

void LineEcho::Restart() {
  startRow_ = grid_.CursorRow();
  startColumn_ = grid_.CursorColumn();
  shown_ = 0;
  Echo();
}

std::string LineEcho::Finish() {
  grid_.SetCursor(startRow_, startColumn_);
  grid_.Write(editor_.Text());
  grid_.WriteLineEnd();
  return editor_.Text();
}

}  // namespace talework
