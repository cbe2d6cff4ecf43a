/*
 * Keeps the cells, cursor and row flags of a text screen and reports changes to a sink, a listener
 * and a painter. Written bytes are cut into runs that end at the right margin, and a full row
 * moves the cursor on, scrolling at the bottom. A row has to be emitted before blanks, a clear or
 * a scroll overwrite it, because the sink gets a view of the cells as they stand. Rows are reached
 * through Slot, since a scroll may turn the ring instead of moving cells.
 */
#include "screen/ScreenGrid.h"

#include <algorithm>
#include <cstring>

namespace talework {
namespace {

constexpr std::array<char, ScreenGrid::kMaxColumns> BlankRow() {
  std::array<char, ScreenGrid::kMaxColumns> row{};
  for (char& cell : row) cell = ' ';
  return row;
}

constexpr std::array<char, ScreenGrid::kMaxColumns> kBlankRow = BlankRow();

}  // namespace

ScreenGrid::ScreenGrid(int columns) {
  for (RowSlot& slot : rows_) slot.cells = kBlankRow;
  columns_ = columns == 80 ? 80 : 40;
}

void ScreenGrid::SetColumns(int columns) {
  // Clear comes before the new width because RowView cuts rows to columns_: the other way round,
  // going from 80 to 40 would hand the sink only the left half of each row.
  Clear();
  columns_ = columns == 80 ? 80 : 40;
}

void ScreenGrid::Clear() {
  for (int row = 1; row <= kRows; ++row) {
    EmitRow(row);
    SetRow(row, kBlankRow, 0);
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
  while (!bytes.empty()) bytes.remove_prefix(PutRun(bytes, false));
}

void ScreenGrid::WriteBlanks(int count) {
  const std::string_view blanks(kBlankRow.data(), kBlankRow.size());
  while (count > 0) {
    // PutRun stops at the margin, so 100 blanks from column 1 of a 40-column screen go as 40, 40
    // and 20.
    count -= static_cast<int>(PutRun(blanks.substr(0, static_cast<std::size_t>(count)), true));
  }
}

void ScreenGrid::WriteLineEnd() {
  ++version_;
  rows_[Slot(row_)].counts = true;
  rows_[Slot(row_)].shown = false;  // as for new text: the row is shown again as it now is
  column_ = 1;
  AdvanceRow();
}

std::size_t ScreenGrid::PutRun(std::string_view bytes, bool wipe) {
  ++version_;
  RowSlot& slot = rows_[Slot(row_)];
  if (wipe) {
    // A wiped row leaves the screen as it was before the blanks reached it.
    EmitRow(row_);
  } else {
    // New text on a row a terminal has shown: the row is to be shown again as it now is.
    slot.counts = true;
    slot.shown = false;
  }
  // At least 1, as the cursor stays within the width, so each call makes progress and the loops in
  // Write and WriteBlanks end.
  const std::size_t room = static_cast<std::size_t>(columns_ - column_ + 1);
  const std::string_view run = bytes.substr(0, std::min(bytes.size(), room));
  slot.used = std::max(slot.used, column_ - 1 + static_cast<int>(run.size()));
  char* cells = slot.cells.data() + (column_ - 1);
  if (cellListener_) {
    for (std::size_t i = 0; i < run.size(); ++i) {
      if (cells[i] == run[i]) continue;
      cells[i] = run[i];
      cellListener_(row_, column_ + static_cast<int>(i), static_cast<std::uint8_t>(run[i]));
    }
  } else {
    std::memcpy(cells, run.data(), run.size());
  }
  if (painter_ != nullptr) painter_->CellsWritten(row_, column_, run);
  column_ += static_cast<int>(run.size());
  // The wrap comes as soon as the last column is filled: 40 bytes from column 1 of a 40-column row
  // leave the cursor at the start of the next row, and a line end after them leaves that row
  // blank.
  if (column_ > columns_) {
    column_ = 1;
    AdvanceRow();
  }
  return run.size();
}

void ScreenGrid::AdvanceRow() {
  // Row 25 passes this test too: leaving it scrolls rows 1 to 24 and puts the cursor on 24.
  if (row_ >= kBottomRow) {
    ScrollUp();
    row_ = kBottomRow;
  } else {
    ++row_;
  }
}

void ScreenGrid::ScrollUp() {
  ++scrolls_;
  EmitRow(1);
  if (cellListener_) {
    // Moved cell by cell, so the listener hears of each cell that changes.
    for (int row = 1; row < kBottomRow; ++row) {
      const RowSlot& below = rows_[Slot(row + 1)];
      SetRow(row, below.cells, below.used);
      rows_[Slot(row)].counts = below.counts;
      rows_[Slot(row)].shown = below.shown;
    }
  } else {
    // From top_ 0, row 2 is slot 1; with top_ 1 that slot is row 1, and slot 0 is row 24, still
    // holding the old text until the SetRow below.
    top_ = (top_ + 1) % kBottomRow;  // the old top row becomes the bottom row
  }
  SetRow(kBottomRow, kBlankRow, 0);
  rows_[Slot(kBottomRow)].counts = false;
  rows_[Slot(kBottomRow)].shown = false;
  if (painter_ != nullptr) painter_->RowsScrolled();
}

void ScreenGrid::EmitRow(int row) {
  RowSlot& slot = rows_[Slot(row)];
  if (!slot.counts) return;
  slot.counts = false;
  const bool shown = slot.shown;
  slot.shown = false;
  if (rowSink_) rowSink_(RowView(row), shown);
}

void ScreenGrid::FlushPending() {
  for (int row = 1; row <= kRows; ++row) EmitRow(row);
}

std::string ScreenGrid::FlushForPrompt() {
  for (int row = 1; row < row_; ++row) EmitRow(row);
  // The cursor row keeps counting, so it still goes to the sink when it leaves, flagged as shown
  // unless new text clears the flag.
  rows_[Slot(row_)].shown = true;
  return std::string(rows_[Slot(row_)].cells.data(), static_cast<std::size_t>(column_ - 1));
}

void ScreenGrid::SetRow(int row, const Row& cells, int used) {
  RowSlot& slot = rows_[Slot(row)];
  Row& target = slot.cells;
  slot.used = used;
  if (!cellListener_) {
    target = cells;
    return;
  }
  for (int column = 1; column <= kMaxColumns; ++column) {
    char& cell = target[static_cast<std::size_t>(column - 1)];
    const char byte = cells[static_cast<std::size_t>(column - 1)];
    if (cell == byte) continue;
    cell = byte;
    cellListener_(row, column, static_cast<std::uint8_t>(byte));
  }
}

std::uint8_t ScreenGrid::Cell(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kMaxColumns) return ' ';
  return static_cast<std::uint8_t>(rows_[Slot(row)].cells[static_cast<std::size_t>(column - 1)]);
}

std::string_view ScreenGrid::RowView(int row) const {
  if (row < 1 || row > kRows) return {};
  const RowSlot& slot = rows_[Slot(row)];
  const Row& cells = slot.cells;
  // Starting from used spares a scan of the untouched cells; it is only an upper bound, as written
  // blanks raise it too.
  std::size_t length = static_cast<std::size_t>(std::min(columns_, slot.used));
  while (length > 0 && cells[length - 1] == ' ') --length;
  return std::string_view(cells.data(), length);
}

GridSnapshot ScreenGrid::Snapshot() const {
  GridSnapshot snapshot;
  snapshot.columns = columns_;
  snapshot.cursorRow = row_;
  snapshot.cursorColumn = column_;
  for (int row = 1; row <= kRows; ++row) {
    const RowSlot& slot = rows_[Slot(row)];
    snapshot.rows[static_cast<std::size_t>(row - 1)] = {std::string(RowView(row)), slot.counts, slot.shown};
  }
  return snapshot;
}

void ScreenGrid::Restore(const GridSnapshot& snapshot) {
  columns_ = snapshot.columns == 80 ? 80 : 40;
  top_ = 0;
  for (int row = 1; row <= kRows; ++row) {
    const GridSnapshot::RowState& state = snapshot.rows[static_cast<std::size_t>(row - 1)];
    Row cells = kBlankRow;
    const std::size_t length = std::min(state.cells.size(), static_cast<std::size_t>(columns_));
    std::memcpy(cells.data(), state.cells.data(), length);
    SetRow(row, cells, static_cast<int>(length));
    rows_[Slot(row)].counts = state.counts;
    rows_[Slot(row)].shown = state.shown;
  }
  // Needs columns_ set first, as it clamps to the width; it also raises the version, which SetRow
  // does not.
  SetCursor(snapshot.cursorRow, snapshot.cursorColumn);
}

}  // namespace talework
