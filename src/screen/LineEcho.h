#pragma once
// The echo of a line being typed, for the front-ends that edit lines key by key (window,
// terminal): the line stands in the screen grid from where the prompt left the cursor,
// wrapping and scrolling as written text does, and the caret follows its text upward when
// the rows scroll.

#include <cstdint>
#include <string>

#include "screen/LineEditor.h"
#include "screen/ScreenGrid.h"

namespace talework {

class LineEcho {
 public:
  // Begins a new line of `editor` at the grid's cursor, after writing "? " when
  // `questionMark` (as every console's line input does).
  LineEcho(ScreenGrid& grid, LineEditor& editor, bool questionMark);

  // Applies one key to the editor and echoes the line again, blanking what a shorter line
  // no longer covers. Returns true when the key was Enter.
  bool Apply(EditKey key, std::uint8_t byte = 0);
  // Leaves the cursor after the text and moves it on to the next row, as Enter does on the
  // DOS console; returns the typed line.
  std::string Finish();

  // Shows the line again from the grid's cursor, with its text and caret as they are (after
  // Finish, when rows were written below it: the choices of a completion).
  void Restart();

  // Where the line begins (row and column from 1); the prompt stands before it.
  int StartRow() const { return startRow_; }
  int StartColumn() const { return startColumn_; }
  // The caret's cell (row and column from 1).
  int CaretRow() const { return caretRow_; }
  int CaretColumn() const { return caretColumn_; }

 private:
  void Echo();

  ScreenGrid& grid_;
  LineEditor& editor_;
  int startRow_ = 1;
  int startColumn_ = 1;
  std::size_t shown_ = 0;  // how many cells the echo covers now
  int caretRow_ = 1;
  int caretColumn_ = 1;
};

}  // namespace talework
