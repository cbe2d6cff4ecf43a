#pragma once
// The console every front-end is played through: the engine's Console and pause on the
// shared screen model, with a Frontend to show it and to collect the input. What all
// front-ends do alike lives here once: the text of prompts and replies, and for a front-end
// that sees single keys the editing of the typed line (echo, caret, history).
//
// Besides the grid it feeds the text stream (the text as printed, before the grid wrapped
// it), from what the engine writes: the grid's own wraps never enter it, the printer's
// wrap breaks are soft, a clear or a mode change is a separator, and the typed line comes
// after its prompt. The cursor moves the engine makes mean this to it: a move to column 1
// of another row with text pending ends the paragraph (the text window's page break); a
// step back along the row covers what the next text covers (the printer's backslashes);
// the blanks that wipe the text window are no text.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/Frontend.h"
#include "ports/Console.h"
#include "ports/Delay.h"
#include "screen/LineEditor.h"
#include "screen/ScreenGrid.h"
#include "screen/TextPainter.h"
#include "screen/TextStream.h"
#include "screen/VideoBuffer.h"

namespace talework {

class LineEcho;

class FrontendConsole : public Console, public DelaySource {
 public:
  static constexpr std::size_t kMaxLineLength = 255;

  // Plays through `frontend`. `video` is the graphics screen the front-end shows in a mode
  // with graphics (null: the program has none); `delayUnitMs` is one unit of Pause.
  explicit FrontendConsole(std::unique_ptr<Frontend> frontend, const VideoBuffer* video = nullptr,
                           int delayUnitMs = 0);
  // The same with a graphics screen of the console's own (Graphics::Painted): the video
  // buffer of 40-column play and the painter that draws the grid's text into it, made
  // together with the grid so that the text can never miss the graphics screen.
  enum class Graphics { None, Painted };
  FrontendConsole(std::unique_ptr<Frontend> frontend, Graphics graphics, int delayUnitMs);
  // Closes the front-end, if that has not been done.
  ~FrontendConsole() override;
  FrontendConsole(const FrontendConsole&) = delete;
  FrontendConsole& operator=(const FrontendConsole&) = delete;

  void SetMode(ScreenMode mode) override;
  int Columns() const override { return grid_.Columns(); }
  // The stream is fed before the grid, so that plain play ends in the grid's call alone.
  void ClearScreen() override {
    if (streamed_) stream_.Clear();
    grid_.Clear();
  }
  int CursorRow() const override { return grid_.CursorRow(); }
  int CursorColumn() const override { return grid_.CursorColumn(); }
  void SetCursor(int row, int column) override {
    if (streamed_) return MoveCursorInStream(row, column);
    grid_.SetCursor(row, column);
  }
  void Write(std::string_view bytes) override {
    if (streamed_) stream_.Write(bytes);
    grid_.Write(bytes);
  }
  void WriteLineEnd() override {
    if (streamed_) stream_.LineEnd();
    grid_.WriteLineEnd();
  }
  void WriteWrapBreak() override {
    if (streamed_) stream_.WrapBreak();
    grid_.WriteLineEnd();
  }
  void NoteWrapBreak() override {
    if (streamed_) stream_.WrapBreak();
  }
  void WriteBlanks(int count) override;
  void Beep() override { frontend_->Beep(); }
  void SetGameTitle(std::string_view title) override;
  void ShowHint(std::string_view hint) override { screen_.hint = hint; }
  void WaitKey() override;
  // Answered by the front-end itself when it says so (a view whose text scrolls, with all
  // the unread text in sight); else the beep and the key wait of every console.
  void PageBreakWait() override;
  std::string ReadLine(bool questionMark) override;
  int ReadNumber() override;

  // Pauses `units` delay units, showing the screen first (nothing for 0 or less).
  void Pause(int units) override;

  // Shows what changed on the screen.
  void Present() { frontend_->Present(); }
  // Ends the play: the front-end shows what is pending and gives the terminal or display
  // back. Later calls do nothing.
  void Close();

  // Also hands every row that leaves the screen to `listener` (after the front-end), for
  // the records a player keeps of a game (a transcript) or reads back (scrollback).
  void AddRowListener(std::function<void(std::string_view row)> listener);

  // The words that can complete the word before the caret, given the line up to the caret:
  // what Tab (EditKey::Complete) offers in a key front-end. The program sets it from the
  // game's vocabulary; without one, Tab does nothing.
  using Completer = std::function<std::vector<std::string>(std::string_view beforeCaret)>;
  void SetCompleter(Completer completer) { completer_ = std::move(completer); }

  // What the front-ends show as the player's map (Screen::map); without it they show none.
  void SetMapSource(MapSource source) { screen_.map = std::move(source); }

  // Hands every line the player typed (the start-up answers too) to `listener`, in code
  // page 437, as ReadLine returns it: for a record of the commands to replay.
  void AddLineListener(std::function<void(std::string_view line)> listener);

  // Hands every paragraph of the text stream to `listener` as it ends (the last one at
  // Close): for a record of the text as printed (a transcript). Added before the play
  // begins: for a front-end that does not show the stream, the console feeds it only from
  // then on, so that plain play without a transcript pays nothing for it.
  void AddParagraphListener(std::function<void(const StreamParagraph& paragraph)> listener);

  // Lines (code page 437) to answer the next line requests with, in order, before the
  // front-end is asked: a replayed game. While any are left, key waits do not wait.
  void QueueLines(std::vector<std::string> lines);

  // A kept run taken up again: `lines` (oldest first) are the history of the line editor,
  // and `recent` and `open` the text stream as it stood (when it is fed).
  void ResumeLines(const std::vector<std::string>& lines);
  void ResumeStream(std::deque<StreamParagraph> recent, std::string open);

  bool ReadsKeys() const { return frontend_->ReadsKeys(); }
  // The console's own graphics screen (Graphics::Painted), for the engine's Host; else null.
  VideoBuffer* Video() { return graphics_ ? &graphics_->video : nullptr; }
  ScreenGrid& Grid() { return grid_; }
  const ScreenGrid& Grid() const { return grid_; }
  const TextStream& Stream() const { return stream_; }
  const Screen& Shown() const { return screen_; }

 private:
  FrontendConsole(std::unique_ptr<Frontend> frontend, const VideoBuffer* video, int delayUnitMs,
                  Graphics graphics);
  // Waits for a key (a line front-end: for a line), unless a replay runs; marks the text
  // read once one came.
  void AwaitKey();
  // SetCursor while the stream is fed: what the move means to it.
  void MoveCursorInStream(int row, int column);
  // The line typed key by key, edited in the grid.
  std::string EditLine(bool questionMark);
  // The line a line front-end read, echoed into the grid.
  std::string TakeLine(bool questionMark);
  // The next queued line, echoed into the grid as if typed.
  std::string QueuedLine(bool questionMark);
  // Tab: completes the word before the caret, or with `list` (a second Tab) shows the
  // choices below the line when there is more than one.
  void Complete(LineEcho& line, bool list);
  void ListChoices(LineEcho& line, const std::vector<std::string>& choices);

  struct GraphicsScreen {
    explicit GraphicsScreen(ScreenGrid& grid) : painter(video, grid) {}
    VideoBuffer video;
    TextPainter painter;
  };

  std::unique_ptr<Frontend> frontend_;
  ScreenGrid grid_;
  TextStream stream_;
  std::unique_ptr<GraphicsScreen> graphics_;
  Screen screen_;
  LineEditor editor_;
  std::vector<std::function<void(std::string_view)>> rowListeners_;
  std::vector<std::function<void(std::string_view)>> lineListeners_;
  std::vector<std::function<void(const StreamParagraph&)>> paragraphListeners_;
  std::deque<std::string> queued_;
  Completer completer_;
  int delayUnitMs_ = 0;
  bool streamed_ = false;  // the stream is fed: the front-end shows it, or a record takes it
  bool closed_ = false;
};

// The longest text every one of `choices` begins with (empty for none).
std::string CommonPrefix(const std::vector<std::string>& choices);

// Parses a whole number as the number input accepts it: blanks around an optional sign and
// decimal digits, within -32768 to 32767.
std::optional<int> ParseWholeNumber(std::string_view text);

}  // namespace talework
