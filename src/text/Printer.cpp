#include "text/Printer.h"

#include <algorithm>

#include "engine/Engine.h"

namespace talework {

namespace {

// Puts a segment on the screen and, under printer echo, on the printer, with a space after
// it when `addSpace`. The piece is not copied: only a segment that needs the space or holds a
// backquote (shown as a double quote) is, and a short one fits the string's own buffer.
void WriteSegment(Engine& engine, std::string_view segment, bool addSpace) {
  std::string shown;
  if (addSpace || segment.find('`') != std::string_view::npos) {
    shown.reserve(segment.size() + 1);
    shown.assign(segment);
    if (addSpace) shown.push_back(' ');
    std::replace(shown.begin(), shown.end(), '`', '"');
    segment = shown;
  }
  engine.console().Write(segment);
  if (engine.turn.PrinterEcho) engine.host.printer.Write(segment);
}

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

  std::size_t segmentStart = 0;
  while (segmentStart < end) {
    std::size_t space = text.find(' ', segmentStart);
    if (space == std::string_view::npos) space = text.size();
    const int limit = console.CursorRow() == Console::kBottomRow ? width - 2 : width;
    if (console.CursorColumn() + static_cast<int>(space - segmentStart) > limit) EndLine(engine);
    const bool last = space == text.size();
    WriteSegment(engine, text.substr(segmentStart, space - segmentStart + (last ? 0 : 1)), last);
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
