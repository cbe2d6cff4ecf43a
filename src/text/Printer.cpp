#include "text/Printer.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"

namespace talework {

namespace {

// The segments of a piece that go onto one row, written to the screen and the printer in
// one write instead of one write a word: what they show is the same, as writing text at the
// cursor does not depend on how the text is cut. The segments of a row follow one another in
// the text, so the run is a part of it; only the last one's added space is not, and the run
// that ends with it is copied once, with the space after it.
class RowRun {
 public:
  RowRun(Engine& engine, std::string_view text) : engine_(engine), text_(text) {}
  RowRun(const RowRun&) = delete;
  RowRun& operator=(const RowRun&) = delete;

  // Adds the text from `from` to before `to`: to the run when it follows it, else as a new run.
  void Add(std::size_t from, std::size_t to) {
    if (from != to_) {
      Flush();
      from_ = from;
    }
    to_ = to;
  }
  void Flush() {
    if (from_ == to_) return;
    Write(text_.substr(from_, to_ - from_));
    from_ = to_;
  }
  // Writes the run with one space after it.
  void FlushWithSpace() {
    const std::string_view run = text_.substr(from_, to_ - from_);
    from_ = to_;
    std::array<char, kMaxPieceCopy + 1> copy{};
    if (run.size() > kMaxPieceCopy) {
      Write(run);
      Write(" ");
      return;
    }
    std::copy(run.begin(), run.end(), copy.begin());
    copy[run.size()] = ' ';
    Write(std::string_view(copy.data(), run.size() + 1));
  }

 private:
  static constexpr std::size_t kMaxPieceCopy = 255;

  void Write(std::string_view bytes) {
    engine_.console().Write(bytes);
    if (engine_.turn.PrinterEcho) engine_.host.printer.Write(bytes);
  }

  Engine& engine_;
  std::string_view text_;
  std::size_t from_ = 0;
  std::size_t to_ = 0;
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
  std::string_view text = piece.substr(start);
  // Backquotes show as double quotes: that changes no length and no space, so the piece is
  // cut into the same segments after they have been replaced.
  std::string shown;
  if (text.find('`') != std::string_view::npos) {
    shown.assign(text);
    std::replace(shown.begin(), shown.end(), '`', '"');
    text = shown;
  }
  const std::size_t end = text.size() + 1;
  const auto isSpace = [&](std::size_t i) { return i == text.size() || text[i] == ' '; };
  // Counted for the guard of a rule scan that prints without end (rules/ScanState.h).
  engine.scan.BytesPrinted += static_cast<long>(end);

  RowRun run(engine, text);
  // The cursor is followed here as the segments are put together, and read again from the
  // console after every line end and after a segment that reaches the last column, where
  // the console moves to the next row (the last column of the narrower of the two).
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
    if (space == text.size()) {
      run.Add(segmentStart, space);
      run.FlushWithSpace();
      return;
    }
    run.Add(segmentStart, space + 1);
    column += static_cast<int>(space - segmentStart + 1);
    if (column > wrapColumn) {
      run.Flush();
      row = console.CursorRow();
      column = console.CursorColumn();
    }
    segmentStart = space + 1;
    while (segmentStart < end && isSpace(segmentStart)) ++segmentStart;
  }
  // A text that ends with spaces: its last segment had the space already.
  run.Flush();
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
