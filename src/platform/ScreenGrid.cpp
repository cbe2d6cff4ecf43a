/*
 * Keeps the text screen as cells with a cursor and hands rows of text to the row sink when they
 * scroll off, are wiped, cleared or flushed. The counts_ flag of a row marks text still to be
 * sent: writing sets it and EmitRow clears it. Cell changes pass through SetCell, which tells the
 * listener, while the painter hears of writes, clears and scrolls.
 */
#include "platform/ScreenGrid.h"

#include <algorithm>

namespace talework {

ScreenGrid::ScreenGrid(int columns) {
  for (auto& row : cells_) row.fill(' ');
  columns_ = columns == 80 ? 80 : 40;
}

void ScreenGrid::SetColumns(int columns) {
  // Cleared first, because RowText cuts rows at columns_ and the pending ones belong to the old
  // width.
  Clear();
  columns_ = columns == 80 ? 80 : 40;
}

void ScreenGrid::Clear() {
  for (int row = 1; row <= kRows; ++row) {
    EmitRow(row);
    for (int column = 1; column <= kMaxColumns; ++column) SetCell(row, column, ' ');
  }
  if (painter_ != nullptr) painter_->ScreenCleared();
  row_ = 1;
  column_ = 1;
  ++version_;
}

void ScreenGrid::SetCursor(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, columns_);
  ++version_;
}

void ScreenGrid::Write(std::string_view bytes) {
  for (char c : bytes) Put(static_cast<std::uint8_t>(c), false);
}

void ScreenGrid::WriteBlanks(int count) {
  for (int i = 0; i < count; ++i) Put(' ', true);
}

void ScreenGrid::WriteLineEnd() {
  ++version_;
  counts_[Index(row_)] = true;
  column_ = 1;
  AdvanceRow();
}

void ScreenGrid::Put(std::uint8_t byte, bool wipe) {
  ++version_;
  if (wipe) {
    // A wiped row leaves the screen as it was before the blanks reached it.
    EmitRow(row_);
  } else {
    counts_[Index(row_)] = true;
  }
  SetCell(row_, column_, byte);
  if (painter_ != nullptr) painter_->CellWritten(row_, column_, byte);
  // Wraps as soon as the last column is filled: at 40 columns the 40th byte moves the cursor to
  // the next row, scrolling on the bottom one.
  if (column_ >= columns_) {
    column_ = 1;
    AdvanceRow();
  } else {
    ++column_;
  }
}

void ScreenGrid::AdvanceRow() {
  if (row_ >= kBottomRow) {
    ScrollUp();
    row_ = kBottomRow;
  } else {
    ++row_;
  }
}

void ScreenGrid::ScrollUp() {
  ++scrolls_;
  // Sent before the copy below overwrites it; the flags move up with their rows so that pending
  // text is still sent later.
  EmitRow(1);
  for (int row = 1; row < kBottomRow; ++row) {
    for (int column = 1; column <= kMaxColumns; ++column) {
      SetCell(row, column, cells_[Index(row + 1)][column - 1]);
    }
    counts_[Index(row)] = counts_[Index(row + 1)];
  }
  for (int column = 1; column <= kMaxColumns; ++column) SetCell(kBottomRow, column, ' ');
  counts_[Index(kBottomRow)] = false;
  if (painter_ != nullptr) painter_->RowsScrolled();
}

void ScreenGrid::EmitRow(int row) {
  if (!counts_[Index(row)]) return;
  counts_[Index(row)] = false;
  if (rowSink_) rowSink_(RowText(row));
}

void ScreenGrid::FlushPending() {
  for (int row = 1; row <= kRows; ++row) EmitRow(row);
}

std::string ScreenGrid::FlushForPrompt() {
  for (int row = 1; row < row_; ++row) EmitRow(row);
  // The cursor's row goes to the caller as the prompt, so it must not reach the sink as well;
  // unlike in RowText, trailing blanks are kept.
  counts_[Index(row_)] = false;
  std::string text;
  for (int column = 1; column < column_; ++column) text.push_back(static_cast<char>(Cell(row_, column)));
  return text;
}

void ScreenGrid::SetCell(int row, int column, std::uint8_t byte) {
  std::uint8_t& cell = cells_[Index(row)][column - 1];
  if (cell == byte) return;
  cell = byte;
  if (cellListener_) cellListener_(row, column, byte);
}

std::uint8_t ScreenGrid::Cell(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kMaxColumns) return ' ';
  return cells_[Index(row)][column - 1];
}

std::string ScreenGrid::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) text.push_back(static_cast<char>(Cell(row, column)));
  const auto end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

}  // namespace talework
