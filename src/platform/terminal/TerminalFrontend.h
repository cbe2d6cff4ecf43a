#pragma once
// The terminal front-end: the screen full-screen in the player's terminal with curses, for
// play without a display (an SSH session, a text console). It shows the 25 text rows of 40
// or 80 columns centred in the terminal, each byte as its code page 437 glyph, and in
// 40-column play the picture in coloured half blocks above the text window where the
// terminal has the colours and the room for it (the layout is TerminalView's). Typed lines
// are edited by the console from the single keys this reports; the screen is redrawn only
// when something changed, and input is waited for without using the CPU.
//
// It is built as a module of its own (talework_terminal.so) that the program opens only
// when the terminal is chosen, so that a plain run never loads curses.

#include <signal.h>

#include <array>
#include <cstdint>
#include <optional>

#include "platform/Frontend.h"
#include "platform/TerminalView.h"

// curses' SCREEN, declared here so that no code outside the terminal library sees curses.
struct screen;

namespace talework {

class TerminalFrontend : public Frontend {
 public:
  // Takes over the terminal of standard input and output. Throws std::runtime_error when
  // they are not a terminal or curses cannot drive it (no TERM, an unknown one).
  TerminalFrontend();
  // Closes, if that has not been done.
  ~TerminalFrontend() override;
  TerminalFrontend(const TerminalFrontend&) = delete;
  TerminalFrontend& operator=(const TerminalFrontend&) = delete;

  void Attach(Screen& screen) override { screen_ = &screen; }
  bool ReadsKeys() const override { return true; }
  // Waits for the next key, redrawing first. Ended once the terminal has gone (end of
  // file, a hang-up) or the program was asked to end (interrupt, terminate).
  Key NextKey(InputWait wait) override;
  void Present() override;
  void Pause(int ms) override;
  void Beep() override;
  // Gives the terminal back as it was before (its screen, modes and signal handling), so
  // that the program can write to it again; later calls do nothing, nor does Present.
  void Close() override;

 private:
  void Draw(const TerminalFrame& frame);
  void RestoreSignals();

  Screen* screen_ = nullptr;
  ::screen* curses_ = nullptr;
  std::array<struct sigaction, 3> savedSignals_{};
  int colours_ = 0;
  bool unicode_ = false;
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
