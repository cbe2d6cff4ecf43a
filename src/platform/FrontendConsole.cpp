/*
 * Runs the game's screen and keyboard through a front-end: text goes into the grid, and the
 * front-end gets the shared screen_ to show and supplies keys or whole lines. State in screen_ is
 * set before the front-end is told of it or asked for input. Input that has ended leaves the
 * reading calls as an InputEnded exception.
 */
#include "platform/FrontendConsole.h"

#include <charconv>

#include "platform/LineEcho.h"

namespace talework {

FrontendConsole::FrontendConsole(std::unique_ptr<Frontend> frontend, const VideoBuffer* video,
                                 int delayUnitMs)
    : frontend_(std::move(frontend)),
      screen_{grid_, video, ScreenMode{}, std::nullopt, false, {}},
      delayUnitMs_(delayUnitMs) {
  // A row that leaves the grid reaches the front-end first, then the listeners in the order they
  // were added.
  grid_.SetRowSink([this](std::string_view row) {
    frontend_->RowLeft(row);
    for (const auto& listener : rowListeners_) listener(row);
  });
  frontend_->Attach(screen_);
}

void FrontendConsole::AddRowListener(std::function<void(std::string_view row)> listener) {
  rowListeners_.push_back(std::move(listener));
}

FrontendConsole::~FrontendConsole() {
  Close();
}

void FrontendConsole::Close() {
  // The destructor closes too, so the flag keeps the front-end from being closed twice after an
  // earlier call.
  if (closed_) return;
  closed_ = true;
  frontend_->Close();
}

void FrontendConsole::SetMode(ScreenMode mode) {
  // Goes first: it clears the grid, and the rows this sends out reach the front-end while screen_
  // still has the old mode.
  grid_.SetColumns(mode.columns);
  if (screen_.video == nullptr) mode.graphics = false;
  screen_.mode = mode;
  frontend_->ModeChanged();
}

void FrontendConsole::SetGameTitle(std::string_view title) {
  if (screen_.title == title) return;
  screen_.title = title;
  frontend_->TitleChanged();
}

void FrontendConsole::Pause(int units) {
  if (units <= 0) return;
  frontend_->Pause(units * delayUnitMs_);
}

std::string FrontendConsole::ReadLine(bool questionMark) {
  return frontend_->ReadsKeys() ? EditLine(questionMark) : TakeLine(questionMark);
}

std::string FrontendConsole::TakeLine(bool questionMark) {
  if (questionMark) grid_.Write("? ");
  std::optional<std::string> line = frontend_->NextLine(InputWait::Line);
  if (!line) throw InputEnded{};
  // Cut before the echo, so the screen and the caller get the same text.
  if (line->size() > kMaxLineLength) line->resize(kMaxLineLength);
  grid_.Write(*line);
  grid_.WriteLineEnd();
  frontend_->LineEchoed();
  return *line;
}

std::string FrontendConsole::EditLine(bool questionMark) {
  LineEcho line(grid_, editor_, questionMark);
  for (;;) {
    // The caret is set anew for each key, since an edit may have moved it, and is reset on either
    // way out.
    screen_.caret = GridCell{line.CaretRow(), line.CaretColumn()};
    Key key = frontend_->NextKey(InputWait::Line);
    if (key.kind == Key::Kind::EndOnEmpty) {
      // As in a shell: the end of the input on an empty line, a deletion within one.
      key = editor_.Text().empty() ? Key{Key::Kind::Ended} : Key{Key::Kind::Edit, EditKey::Delete};
    }
    if (key.kind == Key::Kind::Ended) {
      screen_.caret.reset();
      throw InputEnded{};
    }
    if (key.kind == Key::Kind::Edit && line.Apply(key.edit, key.byte)) break;
  }
  screen_.caret.reset();
  std::string text = line.Finish();
  frontend_->Present();
  return text;
}

void FrontendConsole::WaitKey() {
  if (!frontend_->ReadsKeys()) {
    // Without keys, a whole line stands for the key and its text is dropped.
    if (!frontend_->NextLine(InputWait::Key)) throw InputEnded{};
    return;
  }
  screen_.keyWait = true;
  const Key key = frontend_->NextKey(InputWait::Key);
  screen_.keyWait = false;
  if (key.kind == Key::Kind::Ended) throw InputEnded{};
}

int FrontendConsole::ReadNumber() {
  for (;;) {
    const std::string line = ReadLine(true);
    if (const std::optional<int> number = ParseWholeNumber(line)) return *number;
    grid_.Write("Please answer with a whole number.");
    grid_.WriteLineEnd();
  }
}

std::optional<int> ParseWholeNumber(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  text.remove_suffix(text.size() - (text.find_last_not_of(' ') + 1));
  // from_chars takes a minus but no plus, so the plus is dropped here: " +42 " gives 42, while
  // "12a" leaves text unread and is refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < -32768 || value > 32767) return std::nullopt;
  return value;
}

}  // namespace talework
