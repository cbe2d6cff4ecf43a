#pragma once
// The text screen as the DOS console kept it: 25 rows of 40 or 80 byte cells and a
// cursor. Writing wraps at the last column and scrolls rows 1 to 24 (row 25 is never
// scrolled). Every front-end presents this one model, so they all show the same screen.
//
// For transcripts the grid also knows which rows "count": a row counts once something is
// written on it or the cursor leaves it by a line end. When a counting row leaves the
// screen (scrolled off the top, or wiped by a clear or by blanks written over it) the
// grid hands it to the row sink, once, and it stops counting until it is used again.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace talework {

// What the grid shows, as text: enough to put the same screen back later (a kept game).
// Rows top to bottom, each its cells up to the last one other than blank.
struct GridSnapshot {
  struct RowState {
    std::string cells;
    bool counts = false;
    bool shown = false;
  };
  int columns = 40;
  int cursorRow = 1;
  int cursorColumn = 1;
  std::array<RowState, 25> rows{};
};

// Told of what the grid draws, for a front-end that keeps the screen as pixels (the
// graphics screen of 40-column play, where text is drawn over the pictures): every byte put
// into a cell, whether it changes the cell or not (a blank wipes what a picture drew
// there), a clear of the whole screen, and a scroll of rows 1 to 24 by one row. Bytes come
// as runs along one row, so that a painter with nothing to draw pays once per run.
class ScreenPainter {
 public:
  virtual ~ScreenPainter() = default;
  // `bytes` went into row `row`, from column `column` on (from 1), all on that row.
  virtual void CellsWritten(int row, int column, std::string_view bytes) = 0;
  virtual void ScreenCleared() = 0;
  virtual void RowsScrolled() = 0;
};

class ScreenGrid {
 public:
  static constexpr int kRows = 25;
  static constexpr int kBottomRow = 24;
  static constexpr int kMaxColumns = 80;

  // Receives a row leaving the screen: its text with trailing blanks removed, and whether a
  // terminal has shown it already (FlushForPrompt, MarkPendingShown).
  using RowSink = std::function<void(std::string_view row, bool shown)>;
  // Told of every cell whose byte changes (row and column from 1), for front-ends that draw.
  using CellListener = std::function<void(int row, int column, std::uint8_t byte)>;

  explicit ScreenGrid(int columns = 40);

  void SetRowSink(RowSink sink) { rowSink_ = std::move(sink); }
  void SetCellListener(CellListener listener) { cellListener_ = std::move(listener); }
  // The painter is not owned; null detaches it.
  void SetPainter(ScreenPainter* painter) { painter_ = painter; }

  // Sets the width and wipes the screen.
  void SetColumns(int columns);
  int Columns() const { return columns_; }

  void Clear();
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  void SetCursor(int row, int column);

  void Write(std::string_view bytes);
  void WriteLineEnd();
  void WriteBlanks(int count);

  // Hands every counting row to the sink, top to bottom, and stops them counting
  // (the end of the program).
  void FlushPending();
  // Hands the counting rows above the cursor row to the sink and returns the cursor row's
  // text up to the cursor, which is marked as shown. Used to show a prompt to a person
  // waiting at a terminal before the grid would normally let the rows go.
  std::string FlushForPrompt();
  // Marks every counting row as shown (text a terminal has already shown, such as a line
  // the person typed): it still leaves the screen as usual, flagged as shown.
  void MarkPendingShown() {
    for (RowSlot& slot : rows_) slot.shown = slot.shown || slot.counts;
  }

  // The screen as text, and the same screen put back (rows, cursor, width, which rows count
  // and were shown) without handing any row to the sink: a kept game's screen returns as it
  // was, its rows to leave later as they would have. Cells past the width are dropped.
  GridSnapshot Snapshot() const;
  void Restore(const GridSnapshot& snapshot);

  std::uint8_t Cell(int row, int column) const;
  // A row's text with trailing blanks removed; the view holds until the grid next changes.
  std::string_view RowView(int row) const;
  std::string RowText(int row) const { return std::string(RowView(row)); }
  bool RowCounts(int row) const { return rows_[Slot(row)].counts; }
  // Changes whenever a cell or the cursor changes, so a front-end can tell whether to redraw.
  std::uint64_t Version() const { return version_; }
  // How many times rows 1 to 24 have scrolled, so an editor can follow its text upward.
  std::uint64_t ScrollCount() const { return scrolls_; }

 private:
  using Row = std::array<char, kMaxColumns>;
  // Rows 1 to 24 are a ring, so that a scroll moves no cells: the row on top is in slot
  // top_. Row 25 never scrolls and keeps the last slot.
  struct RowSlot {
    Row cells{};
    bool counts = false;
    bool shown = false;  // a terminal has shown it already
    int used = 0;        // no cell past this column is other than blank
  };
  std::size_t Slot(int row) const {
    return static_cast<std::size_t>(row >= kRows ? kRows - 1 : (row - 1 + top_) % kBottomRow);
  }
  // Puts up to the rest of the cursor row of `bytes` (all of it blanks when `wipe`) and
  // returns how many it put.
  std::size_t PutRun(std::string_view bytes, bool wipe);
  void AdvanceRow();
  void ScrollUp();
  void EmitRow(int row);
  // Replaces a row's cells (none past column `used` other than blank), telling the cell
  // listener of each that changes.
  void SetRow(int row, const Row& cells, int used);

  int columns_ = 40;
  int row_ = 1;
  int column_ = 1;
  // Cells as chars, so that a row is a string view without a copy.
  std::array<RowSlot, kRows> rows_{};
  int top_ = 0;
  std::uint64_t version_ = 0;
  std::uint64_t scrolls_ = 0;
  RowSink rowSink_;
  CellListener cellListener_;
  ScreenPainter* painter_ = nullptr;
};

}  // namespace talework
