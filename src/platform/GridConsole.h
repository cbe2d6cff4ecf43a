#pragma once
// A console built on the shared screen model. Front-ends derive from it and supply only
// the keyboard; the screen behaviour (wrap, scroll, the text of prompts and replies) is
// the same for all of them.

#include <optional>
#include <string>

#include "platform/Console.h"
#include "platform/ScreenGrid.h"

namespace talework {

class GridConsole : public Console {
 public:
  static constexpr std::size_t kMaxLineLength = 255;

  void SetColumns(int columns) override { grid_.SetColumns(columns); }
  int Columns() const override { return grid_.Columns(); }
  void ClearScreen() override { grid_.Clear(); }
  int CursorRow() const override { return grid_.CursorRow(); }
  int CursorColumn() const override { return grid_.CursorColumn(); }
  void SetCursor(int row, int column) override { grid_.SetCursor(row, column); }
  void Write(std::string_view bytes) override { grid_.Write(bytes); }
  void WriteLineEnd() override { grid_.WriteLineEnd(); }
  void WriteBlanks(int count) override { grid_.WriteBlanks(count); }

  std::string ReadLine(bool questionMark) override;
  int ReadNumber() override;

  ScreenGrid& Grid() { return grid_; }
  const ScreenGrid& Grid() const { return grid_; }

 protected:
  // The next typed line in code page 437 without its line end, or nothing when the input
  // has ended. The front-end echoes nothing itself: ReadLine writes the line into the grid.
  virtual std::optional<std::string> NextLine() = 0;
  // Called once the typed line has been echoed into the grid.
  virtual void LineEchoed() {}

 private:
  ScreenGrid grid_;
};

// Parses a whole number as the number input accepts it: blanks around an optional sign and
// decimal digits, within -32768 to 32767.
std::optional<int> ParseWholeNumber(std::string_view text);

}  // namespace talework
