#include "text/Printer.h"

#include <algorithm>

#include "app/Engine.h"

namespace talework {

void PrintWrapped(Engine& engine, std::string_view piece) {
  Console& console = engine.console();
  const int width = engine.settings.ScreenWidth;
  std::string text(piece);
  std::replace(text.begin(), text.end(), '`', '"');

  std::size_t start = 0;
  while (start < text.size() && text[start] == '\\') {
    ++start;
    int row = console.CursorRow();
    int column = console.CursorColumn();
    if (column == 1) {
      column = width + 1;
      row -= 1;
    }
    console.SetCursor(row, column - 1);
  }
  text.erase(0, start);
  text.push_back(' ');
  // Counted for the guard of a rule scan that prints without end (rules/ScanState.h).
  engine.scan.BytesPrinted += static_cast<long>(text.size());

  std::size_t segmentStart = 0;
  while (segmentStart < text.size()) {
    const std::size_t space = text.find(' ', segmentStart);
    const std::string_view segment = std::string_view(text).substr(segmentStart, space - segmentStart + 1);
    const int limit = console.CursorRow() == Console::kBottomRow ? width - 2 : width;
    if (console.CursorColumn() + static_cast<int>(space - segmentStart) > limit) EndLine(engine);
    console.Write(segment);
    if (engine.turn.PrinterEcho) engine.host.printer.Write(segment);
    segmentStart = space + 1;
    while (segmentStart < text.size() && text[segmentStart] == ' ') ++segmentStart;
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
