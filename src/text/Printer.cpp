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
    if (engine_.game.PrinterEcho) engine_.host.printer.Write(bytes);
  }

  Engine& engine_;
  std::string_view text_;
  std::size_t from_ = 0;
  std::size_t to_ = 0;
};

// Steps the cursor one column back for each leading backslash of `piece` (from the first
// column to the last of the row above) and returns how many there were.
std::size_t StepBack(Engine& engine, std::string_view piece) {
  Console& console = engine.console();
  const int width = engine.settings.ScreenWidth;
  std::size_t count = 0;
  while (count < piece.size() && piece[count] == '\\') {
    ++count;
    int row = console.CursorRow();
    int column = console.CursorColumn();
    if (column == 1) {
      column = width + 1;
      row -= 1;
    }
    console.SetCursor(row, column - 1);
  }
  return count;
}

// The text as shown: backquotes become double quotes, in `shown` when there are any. That
// changes no length and no space, so the text is cut into the same segments either way.
std::string_view ShownText(std::string_view text, std::string& shown) {
  if (text.find('`') == std::string_view::npos) return text;
  shown.assign(text);
  std::replace(shown.begin(), shown.end(), '`', '"');
  return shown;
}

// Why a row ends: the text asked for a line end, or the next word does not fit (a wrap).
enum class RowEnd { Line, Wrap };

// Ends the row: a line end, or in picture mode on the text window's last row the page break.
// The screen shows a wrap as any other line end; the console is told it is one, so that a
// view that flows the text anew joins the two rows.
void EndRow(Engine& engine, RowEnd end) {
  Console& console = engine.console();
  const bool wrap = end == RowEnd::Wrap;
  if (console.CursorRow() == Console::kBottomRow && engine.state().Flag(kPicturesFlag) != 0) {
    if (wrap) console.NoteWrapBreak();
    PageBreak(engine);
  } else if (wrap) {
    console.WriteWrapBreak();
  } else {
    console.WriteLineEnd();
  }
  if (engine.game.PrinterEcho) engine.host.printer.WriteLineEnd();
}

// Writes `text` as if one more space followed it (at index text.size()): each segment is a
// word with the space after it, the last one with that added space, and a segment that
// would pass the right edge begins a new line.
void WriteSegments(Engine& engine, std::string_view text) {
  Console& console = engine.console();
  const int width = engine.settings.ScreenWidth;
  const std::size_t end = text.size() + 1;
  const auto isSpace = [&](std::size_t i) { return i == text.size() || text[i] == ' '; };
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
      EndRow(engine, RowEnd::Wrap);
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

}  // namespace

void PrintWrapped(Engine& engine, std::string_view piece) {
  const std::size_t steps = StepBack(engine, piece);
  std::string shown;
  const std::string_view text = ShownText(piece.substr(steps), shown);
  // Counted, with the added space, for the guard of a rule scan that prints without end.
  engine.bytesPrinted += static_cast<long long>(text.size() + 1);
  WriteSegments(engine, text);
}

void EndLine(Engine& engine) {
  EndRow(engine, RowEnd::Line);
}

void PageBreak(Engine& engine) {
  Console& console = engine.console();
  if (console.CursorRow() == kTextWindowTop && console.CursorColumn() == 1) return;
  console.PageBreakWait();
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
