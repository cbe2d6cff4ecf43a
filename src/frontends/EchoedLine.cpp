#include "frontends/EchoedLine.h"

#include <algorithm>

#include "screen/ScreenGrid.h"

namespace talework {

bool EchoedLine::PromptAt(const ScreenGrid& grid, int row) const {
  if (row < 1 || row > ScreenGrid::kBottomRow) return false;
  for (std::size_t i = 0; i < prompt_.size(); ++i) {
    if (grid.Cell(row, static_cast<int>(i) + 1) != static_cast<std::uint8_t>(prompt_[i])) return false;
  }
  return true;
}

void EchoedLine::Follow(const ScreenGrid& grid, const std::optional<GridCell>& caret) {
  if (!caret) {
    typing_ = false;
    text_.clear();
    caret_ = 0;
    return;
  }
  if (!typing_) {
    // The first key of the line: the caret stands where the line begins.
    typing_ = true;
    startRow_ = caret->row;
    startColumn_ = caret->column;
    scrolls_ = grid.ScrollCount();
    prompt_.clear();
    for (int column = 1; column < startColumn_; ++column)
      prompt_ += static_cast<char>(grid.Cell(startRow_, column));
  }
  startRow_ -= static_cast<int>(grid.ScrollCount() - scrolls_);
  scrolls_ = grid.ScrollCount();
  if (!prompt_.empty()) {
    // After a listing of choices the prompt stands again nearer the caret: the nearest
    // row at or above the caret that begins with it is the line's.
    for (int row = caret->row; row >= std::max(1, startRow_); --row) {
      if (PromptAt(grid, row)) {
        startRow_ = row;
        break;
      }
    }
  }
  const int columns = grid.Columns();
  const auto Offset = [&](int row, int column) {
    return (row - startRow_) * columns + (column - startColumn_);
  };
  // What is still on the screen of the line, up to the end of the text rows.
  text_.clear();
  int row = std::max(1, startRow_);
  int column = row == startRow_ ? startColumn_ : 1;
  const int skipped = Offset(row, column);
  for (; row <= ScreenGrid::kBottomRow; ++row, column = 1) {
    for (; column <= columns; ++column) text_ += static_cast<char>(grid.Cell(row, column));
  }
  const std::size_t caretAt =
      static_cast<std::size_t>(std::max(0, Offset(caret->row, caret->column) - skipped));
  const std::size_t used = text_.find_last_not_of(' ');
  text_.resize(std::min(text_.size(), std::max(caretAt, used == std::string::npos ? 0 : used + 1)));
  caret_ = std::min(caretAt, text_.size());
}

}  // namespace talework
