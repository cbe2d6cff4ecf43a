#pragma once
// The terminal front-end: the screen full-screen in the player's terminal with curses, for
// play without a display (an SSH session, a text console). It shows the 25 text rows of 40
// or 80 columns centred in the terminal, each byte as its code page 437 glyph, and in
// 40-column play the picture in coloured half blocks above the text window where the
// terminal has the colours and the room for it (the layout is TerminalView's). Typed lines
// are edited with the usual keys and a history; the screen is redrawn only when something
// changed, and input is waited for without using the CPU.

#include <signal.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/GridConsole.h"
#include "platform/LineEditor.h"
#include "platform/TerminalView.h"

// curses' SCREEN, declared here so that no code outside the terminal library sees curses.
struct screen;

namespace talework {

class VideoBuffer;

class TerminalConsole : public GridConsole {
 public:
  // The graphics screen to show above the text window, or null while there is none (80
  // columns, the start-up questions).
  using PictureSource = std::function<const VideoBuffer*()>;

  // Takes over the terminal of standard input and output. Throws std::runtime_error when
  // they are not a terminal or curses cannot drive it (no TERM, an unknown one).
  explicit TerminalConsole(PictureSource picture);
  // Closes, if that has not been done.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Gives the terminal back as it was before (its screen, modes and signal handling), so
  // that the program can write to it again; later calls do nothing, nor does Present.
  void Close();
  // Shows what changed since the last time.
  void Present();

  std::string ReadLine(bool questionMark) override;
  void Beep() override;
  bool KeyPressed() override;
  void WaitKey() override;

 protected:
  std::optional<std::string> NextLine() override { return std::nullopt; }

 private:
  struct TypedKey {
    enum class Kind { Edit, EndOfInput, Other } kind = Kind::Other;
    EditKey edit = EditKey::Enter;
    std::uint8_t byte = 0;  // the typed character (code page 437) of EditKey::Character
  };
  // Waits for the next key, redrawing first. Throws InputEnded when the terminal has gone
  // (end of file, a hang-up) or the program was asked to end (interrupt, terminate).
  TypedKey NextKey();
  void Draw(const TerminalFrame& frame);
  void RestoreSignals();

  PictureSource picture_;
  ::screen* screen_ = nullptr;
  std::array<struct sigaction, 3> savedSignals_{};
  int colours_ = 0;
  bool unicode_ = false;
  LineEditor editor_;
  std::optional<GridCell> caret_;  // while a line is typed
  // What the terminal shows now, to redraw only when it changes.
  struct Shown {
    std::uint64_t grid = ~0ULL;
    std::uint64_t video = 0;
    bool picture = false;
    std::optional<GridCell> caret;
    int rows = 0;
    int columns = 0;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
};

}  // namespace talework
