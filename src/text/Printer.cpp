#include "text/Printer.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"

namespace talework {

namespace {

// The segments of a piece that go onto one row, put together so that the screen and the
// printer receive them in one write instead of one write a word: what they show is the
// same, as writing text at the cursor does not depend on how the text is cut. Backquotes
// are shown as double quotes here.
class RowRun {
 public:
  explicit RowRun(Engine& engine) : engine_(engine) {}
  RowRun(const RowRun&) = delete;
  RowRun& operator=(const RowRun&) = delete;
  ~RowRun() { Flush(); }

  void Append(std::string_view segment, bool addSpace) {
    const std::size_t size = segment.size() + (addSpace ? 1 : 0);
    if (used_ + size > bytes_.size()) Flush();
    if (size > bytes_.size()) {
      // Longer than a row: written in parts that fit.
      for (std::size_t at = 0; at < segment.size(); at += bytes_.size()) {
        Append(segment.substr(at, bytes_.size()), false);
        Flush();
      }
      if (addSpace) Append(" ", false);
      return;
    }
    char* out = bytes_.data() + used_;
    for (const char c : segment) *out++ = c == '`' ? '"' : c;
    if (addSpace) *out = ' ';
    used_ += size;
  }
  void Flush() {
    if (used_ == 0) return;
    const std::string_view text(bytes_.data(), used_);
    used_ = 0;
    engine_.console().Write(text);
    if (engine_.turn.PrinterEcho) engine_.host.printer.Write(text);
  }

 private:
  Engine& engine_;
  std::array<char, 256> bytes_{};
  std::size_t used_ = 0;
};

}  // namespace

void PrintWrapped(Engine& engine, std::string_view piece) {
  Console& console = engine.console();
  const int width = engine.settings.ScreenWidth;

  std::size_t start = 0;
  while (start < piece.size() && piece[start] == '\\') {
    ++start;
    int row = console.CursorRow();
    int column = console.CursorColumn();
    if (column == 1) {
      column = width + 1;
      row -= 1;
    }
    console.SetCursor(row, column - 1);
  }
  // The text is printed as if one more space followed it (at index text.size()): each
  // segment is a word with the space after it, the last one with that added space.
  const std::string_view text = piece.substr(start);
  const std::size_t end = text.size() + 1;
  const auto isSpace = [&](std::size_t i) { return i == text.size() || text[i] == ' '; };
  // Counted for the guard of a rule scan that prints without end (rules/ScanState.h).
  engine.scan.BytesPrinted += static_cast<long>(end);

  // The cursor is followed here as the segments are put together, and read again from the
  // console after every line end and after a segment that reaches the last column.
  RowRun run(engine);
  // Where the console moves to the next row: at the last column of the narrower of the two.
  const int wrapColumn = std::min(width, console.Columns());
  int row = console.CursorRow();
  int column = console.CursorColumn();
  std::size_t segmentStart = 0;
  while (segmentStart < end) {
    std::size_t space = text.find(' ', segmentStart);
    if (space == std::string_view::npos) space = text.size();
    const int limit = row == Console::kBottomRow ? width - 2 : width;
    if (column + static_cast<int>(space - segmentStart) > limit) {
      run.Flush();
      EndLine(engine);
      row = console.CursorRow();
      column = console.CursorColumn();
    }
    const bool last = space == text.size();
    run.Append(text.substr(segmentStart, space - segmentStart + (last ? 0 : 1)), last);
    column += static_cast<int>(space - segmentStart + 1);
    if (column > wrapColumn) {
      run.Flush();
      row = console.CursorRow();
      column = console.CursorColumn();
    }
    segmentStart = space + 1;
    while (segmentStart < end && isSpace(segmentStart)) ++segmentStart;
  }
}

void EndLine(Engine& engine) {
  Console& console = engine.console();
  if (console.CursorRow() == Console::kBottomRow && engine.state().Flag(kPicturesFlag) != 0) {
    PageBreak(engine);
  } else {
    console.WriteLineEnd();
  }
  if (engine.turn.PrinterEcho) engine.host.printer.WriteLineEnd();
}

void PageBreak(Engine& engine) {
  Console& console = engine.console();
  if (console.CursorRow() == kTextWindowTop && console.CursorColumn() == 1) return;
  BeepAndWait(engine);
  console.SetCursor(kTextWindowTop, 1);
  console.WriteBlanks(kPageBreakBlanks);
  console.SetCursor(kTextWindowTop, 1);
}

void BeepAndWait(Engine& engine) {
  engine.console().Beep();
  engine.console().WaitKey();
}

std::string NumberForm(long long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
}

}  // namespace talework
