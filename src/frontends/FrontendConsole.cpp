/*
 * Stands between the engine and one front-end: text goes into a grid of cells and, where something
 * reads it, into an unwrapped stream, while typed lines and key presses come back the other way. A
 * line is taken from the replay queue first, else edited key by key or read whole, as the
 * front-end allows; all three routes meet in ReadLine, which reports it to the stream and the line
 * listeners. The Screen handed over by Attach refers to this object's own members, so its fields
 * are set before the front-end is told of a change. The end of input travels as the exception
 * InputEnded.
 */
#include "frontends/FrontendConsole.h"

#include <algorithm>
#include <charconv>

#include "screen/LineEcho.h"

namespace talework {

FrontendConsole::FrontendConsole(std::unique_ptr<Frontend> frontend, const VideoBuffer* video,
                                 int delayUnitMs)
    : FrontendConsole(std::move(frontend), video, delayUnitMs, Graphics::None) {}

FrontendConsole::FrontendConsole(std::unique_ptr<Frontend> frontend, Graphics graphics, int delayUnitMs)
    : FrontendConsole(std::move(frontend), nullptr, delayUnitMs, graphics) {}

// graphics_ is read while screen_ is built, so it has to be declared before screen_ in the class.
// A `video` passed in is kept as a plain pointer and must outlive the console.
FrontendConsole::FrontendConsole(std::unique_ptr<Frontend> frontend, const VideoBuffer* video,
                                 int delayUnitMs, Graphics graphics)
    : frontend_(std::move(frontend)),
      graphics_(graphics == Graphics::Painted ? std::make_unique<GraphicsScreen>(grid_) : nullptr),
      screen_{grid_,         graphics_ ? &graphics_->video : video,
              ScreenMode{},  std::nullopt,
              false,         KeyWaitKind::AnyKey,
              std::string(), &stream_,
              MapSource(),

              std::string()},
      delayUnitMs_(delayUnitMs) {
  if (graphics_) grid_.SetPainter(&graphics_->painter);
  // The sink captures `this`, so the console must stay at one address for as long as the grid may
  // drop rows.
  grid_.SetRowSink([this](std::string_view row, bool shown) {
    // A row a terminal has shown already is not shown again; every record still gets it.
    if (!shown) frontend_->RowLeft(row);
    for (const auto& listener : rowListeners_) listener(row);
  });
  frontend_->Attach(screen_);
  // Asked only now because Attach must be the first call a front-end gets.
  streamed_ = frontend_->ShowsStream();
  if (!streamed_) stream_.KeepAtMost(0);
}

void FrontendConsole::AddRowListener(std::function<void(std::string_view row)> listener) {
  rowListeners_.push_back(std::move(listener));
}

void FrontendConsole::AddLineListener(std::function<void(std::string_view line)> listener) {
  lineListeners_.push_back(std::move(listener));
}

void FrontendConsole::AddParagraphListener(std::function<void(const StreamParagraph& paragraph)> listener) {
  paragraphListeners_.push_back(std::move(listener));
  streamed_ = true;
  // One sink serves all listeners, as it walks the vector on each paragraph; only the first
  // listener has to install it.
  if (paragraphListeners_.size() > 1) return;
  stream_.SetSink([this](const StreamParagraph& paragraph) {
    for (const auto& each : paragraphListeners_) each(paragraph);
  });
}

void FrontendConsole::QueueLines(std::vector<std::string> lines) {
  queued_.insert(queued_.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

FrontendConsole::~FrontendConsole() {
  Close();
}

void FrontendConsole::Close() {
  if (closed_) return;
  // Set first, so that the destructor's call after an explicit Close does nothing. The front-end
  // is closed last because flushing the grid can still send it rows.
  closed_ = true;
  // The rows still on the screen leave it now, for every front-end and every record kept.
  grid_.FlushPending();
  if (streamed_) stream_.Finish();
  frontend_->Close();
}

void FrontendConsole::SetMode(ScreenMode mode) {
  grid_.SetColumns(mode.columns);
  if (streamed_) stream_.Clear();
  // Without a graphics screen the request for graphics mode is dropped, so screen_.mode never
  // promises a picture that cannot be shown.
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

void FrontendConsole::MoveCursorInStream(int row, int column) {
  const int fromRow = grid_.CursorRow();
  const int fromColumn = grid_.CursorColumn();
  grid_.SetCursor(row, column);
  const int toRow = grid_.CursorRow();
  const int toColumn = grid_.CursorColumn();
  if (toColumn == 1 && toRow != fromRow) {
    stream_.NewRow();
    return;
  }
  // Back along the row, or from its start to the end of the row above: the cells stepped
  // over are what the text written next covers.
  const int back = (fromRow - toRow) * grid_.Columns() + fromColumn - toColumn;
  // With 40 columns, going from row 5, column 1 to row 4, column 40 gives 40 + 1 - 40 = 1 cell
  // back. A forward move gives zero or less and leaves the stream alone, as does a jump of more
  // than one row's width.
  if (back > 0 && back <= grid_.Columns() && fromRow - toRow <= 1)
    stream_.StepBack(static_cast<std::size_t>(back));
}

void FrontendConsole::WriteBlanks(int count) {
  grid_.WriteBlanks(count);
  // Only the text window's page break wipes with blanks: what follows is a new page.
  if (streamed_ && count > 0) stream_.NewRow();
}

std::string FrontendConsole::ReadLine(bool questionMark) {
  if (streamed_ && questionMark) stream_.Write("? ");
  // If the input ends here, InputEnded passes straight through, and neither the stream nor the
  // listeners receive a line.
  std::string line = !queued_.empty()         ? QueuedLine(questionMark)
                     : frontend_->ReadsKeys() ? EditLine(questionMark)
                                              : TakeLine(questionMark);
  if (streamed_) {
    stream_.Typed(line);  // after its prompt
    stream_.MarkRead();
  }
  for (const auto& listener : lineListeners_) listener(line);
  return line;
}

std::string FrontendConsole::QueuedLine(bool questionMark) {
  std::string line = std::move(queued_.front());
  queued_.pop_front();
  if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
  // Echoed as a line front-end echoes a typed line, so the rows are the same as typing it.
  if (questionMark) grid_.Write("? ");
  grid_.Write(line);
  grid_.WriteLineEnd();
  editor_.Remember(line);
  frontend_->Present();
  return line;
}

std::string FrontendConsole::TakeLine(bool questionMark) {
  if (questionMark) grid_.Write("? ");
  std::optional<std::string> line = frontend_->NextLine(InputWait::Line);
  if (!line) throw InputEnded{};
  // Cut before the echo, so the grid shows exactly the text that is returned.
  if (line->size() > kMaxLineLength) line->resize(kMaxLineLength);
  grid_.Write(*line);
  grid_.WriteLineEnd();
  frontend_->LineEchoed();
  return *line;
}

std::string FrontendConsole::EditLine(bool questionMark) {
  LineEcho line(grid_, editor_, questionMark);
  bool completing = false;  // the last key was Tab
  for (;;) {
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
    stream_.MarkRead();
    // A key without meaning leaves `completing` as it was, so Tab, such a key and Tab again still
    // counts as a second Tab.
    if (key.kind != Key::Kind::Edit) continue;
    const bool secondTab = completing;
    completing = key.edit == EditKey::Complete;
    if (completing) {
      Complete(line, secondTab);
    } else if (key.edit == EditKey::Undo) {
      // The key stands for the typed line #UNDO, which the turn loop takes back the game with.
      line.Apply(EditKey::Home);
      line.Apply(EditKey::KillToEnd);
      for (const char c : std::string_view("#UNDO"))
        line.Apply(EditKey::Character, static_cast<std::uint8_t>(c));
      line.Apply(EditKey::Enter);
      break;
    } else if (line.Apply(key.edit, key.byte)) {
      break;
    }
  }
  // Cleared before Present, so the front-end sees that no line is being typed any more.
  screen_.caret.reset();
  std::string text = line.Finish();
  frontend_->Present();
  return text;
}

void FrontendConsole::Complete(LineEcho& line, bool list) {
  if (!completer_) return;
  // Only the text before the caret counts, and of that the part after its last blank is the word
  // to complete.
  const std::string before = editor_.Text().substr(0, editor_.Caret());
  const std::vector<std::string> choices = completer_(before);
  if (choices.empty()) return;
  const std::size_t blank = before.find_last_of(' ');
  const std::string typed = before.substr(blank == std::string::npos ? 0 : blank + 1);
  std::string insert;
  if (choices.size() == 1) {
    // For "TAKE LA" and the one choice LAMP this inserts "MP" and then a blank, unless a blank
    // already follows the caret. The min keeps substr in range should a choice be shorter than the
    // typed word.
    insert = choices.front().substr(std::min(typed.size(), choices.front().size()));
    if (editor_.Caret() == editor_.Text().size() || editor_.Text()[editor_.Caret()] != ' ') insert += ' ';
  } else {
    const std::string common = CommonPrefix(choices);
    // LAMP and LAMB extend "LA" to "LAM". Once nothing more is shared, the first Tab inserts
    // nothing and a second one lists the choices.
    if (common.size() > typed.size()) {
      insert = common.substr(typed.size());
    } else if (list) {
      ListChoices(line, choices);
      return;
    }
  }
  // The completion follows the case the player typed in.
  const bool lower = std::any_of(typed.begin(), typed.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  for (char c : insert) {
    if (lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    line.Apply(EditKey::Character, static_cast<std::uint8_t>(c));
  }
}

void FrontendConsole::ListChoices(LineEcho& line, const std::vector<std::string>& choices) {
  // The view looks into the grid, so the prompt is copied out before the writes below can change
  // or scroll that row.
  const std::string_view row = grid_.RowView(line.StartRow());
  const std::string prompt(
      row.substr(0, std::min(row.size(), static_cast<std::size_t>(line.StartColumn() - 1))));
  line.Finish();
  // As many choices a row as fit, two blanks apart, short of the last column so that a
  // full row does not wrap into an empty one.
  const std::size_t width = static_cast<std::size_t>(grid_.Columns() - 1);
  std::string text;
  for (const std::string& choice : choices) {
    // On 40 columns the width is 39: two choices of 12 letters take 26, and a third would make 40,
    // so it starts a new row. The test for empty text keeps an overlong first choice from printing
    // a blank row ahead of it.
    if (!text.empty() && text.size() + 2 + choice.size() > width) {
      grid_.Write(text);
      grid_.WriteLineEnd();
      text.clear();
    }
    text += text.empty() ? choice : "  " + choice;
  }
  grid_.Write(text);
  grid_.WriteLineEnd();
  grid_.Write(prompt);
  line.Restart();
}

// The prefix starts as the first choice and can only shrink, so LAMP and LADDER leave "LA".
// Letters are compared with their case.
std::string CommonPrefix(const std::vector<std::string>& choices) {
  if (choices.empty()) return {};
  std::string prefix = choices.front();
  for (const std::string& choice : choices) {
    std::size_t n = 0;
    while (n < prefix.size() && n < choice.size() && prefix[n] == choice[n]) ++n;
    prefix.resize(n);
  }
  return prefix;
}

void FrontendConsole::WaitKey() {
  screen_.keyWaitKind = KeyWaitKind::AnyKey;
  AwaitKey();
}

void FrontendConsole::PageBreakWait() {
  screen_.keyWaitKind = KeyWaitKind::PageBreak;
  // When the front-end answers the break itself, AwaitKey is skipped and the text stays unread,
  // which its next answer depends on.
  if (!frontend_->AnswersPageBreak()) {
    Beep();
    AwaitKey();
  }
  screen_.keyWaitKind = KeyWaitKind::AnyKey;
}

void FrontendConsole::AwaitKey() {
  if (queued_.empty()) {  // a replay runs on without waiting
    if (!frontend_->ReadsKeys()) {
      if (!frontend_->NextLine(InputWait::Key)) throw InputEnded{};
    } else {
      screen_.keyWait = true;
      const Key key = frontend_->NextKey(InputWait::Key);
      screen_.keyWait = false;
      // Only Ended stops the program's input here; Ctrl-D, which arrives as EndOnEmpty, ends the
      // wait like any other key.
      if (key.kind == Key::Kind::Ended) throw InputEnded{};
    }
  }
  stream_.MarkRead();
}

int FrontendConsole::ReadNumber() {
  for (;;) {
    const std::string line = ReadLine(true);
    if (const std::optional<int> number = ParseWholeNumber(line)) return *number;
    Write("Please answer with a whole number.");
    WriteLineEnd();
  }
}

std::optional<int> ParseWholeNumber(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  text.remove_suffix(text.size() - (text.find_last_not_of(' ') + 1));
  // from_chars accepts a minus sign but no plus, so the plus is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The second test refuses trailing text: "12a" stops at the "a". The range check after it holds
  // answers to what a signed 16-bit integer can store.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < -32768 || value > 32767) return std::nullopt;
  return value;
}

void FrontendConsole::ResumeLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) editor_.Remember(line);
}

void FrontendConsole::ResumeStream(std::deque<StreamParagraph> recent, std::string open) {
  // Dropped when nothing reads the stream, so a paragraph listener that wants the stream resumed
  // has to be added before this call.
  if (streamed_) stream_.Resume(std::move(recent), std::move(open));
}

}  // namespace talework
