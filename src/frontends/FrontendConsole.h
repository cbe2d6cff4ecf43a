#pragma once
// The console every front-end is played through: the engine's Console and pause on the
// shared screen model, with a Frontend to show it and to collect the input. What all
// front-ends do alike lives here once: the text of prompts and replies, and for a front-end
// that sees single keys the editing of the typed line (echo, caret, history).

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
  void ClearScreen() override { grid_.Clear(); }
  int CursorRow() const override { return grid_.CursorRow(); }
  int CursorColumn() const override { return grid_.CursorColumn(); }
  void SetCursor(int row, int column) override { grid_.SetCursor(row, column); }
  void Write(std::string_view bytes) override { grid_.Write(bytes); }
  void WriteLineEnd() override { grid_.WriteLineEnd(); }
  void WriteBlanks(int count) override { grid_.WriteBlanks(count); }
  void Beep() override { frontend_->Beep(); }
  void SetGameTitle(std::string_view title) override;
  void WaitKey() override;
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

  // Hands every line the player typed (the start-up answers too) to `listener`, in code
  // page 437, as ReadLine returns it: for a record of the commands to replay.
  void AddLineListener(std::function<void(std::string_view line)> listener);

  // Lines (code page 437) to answer the next line requests with, in order, before the
  // front-end is asked: a replayed game. While any are left, key waits do not wait.
  void QueueLines(std::vector<std::string> lines);

  bool ReadsKeys() const { return frontend_->ReadsKeys(); }
  // The console's own graphics screen (Graphics::Painted), for the engine's Host; else null.
  VideoBuffer* Video() { return graphics_ ? &graphics_->video : nullptr; }
  ScreenGrid& Grid() { return grid_; }
  const ScreenGrid& Grid() const { return grid_; }
  const Screen& Shown() const { return screen_; }

 private:
  FrontendConsole(std::unique_ptr<Frontend> frontend, const VideoBuffer* video, int delayUnitMs,
                  Graphics graphics);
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
  std::unique_ptr<GraphicsScreen> graphics_;
  Screen screen_;
  LineEditor editor_;
  std::vector<std::function<void(std::string_view)>> rowListeners_;
  std::vector<std::function<void(std::string_view)>> lineListeners_;
  std::deque<std::string> queued_;
  Completer completer_;
  int delayUnitMs_ = 0;
  bool closed_ = false;
};

// The longest text every one of `choices` begins with (empty for none).
std::string CommonPrefix(const std::vector<std::string>& choices);

// Parses a whole number as the number input accepts it: blanks around an optional sign and
// decimal digits, within -32768 to 32767.
std::optional<int> ParseWholeNumber(std::string_view text);

}  // namespace talework
