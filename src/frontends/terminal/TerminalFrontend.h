#pragma once
// The terminal front-end: the screen full-screen in the player's terminal with curses, for
// play without a display (an SSH session, a text console). It shows the 25 text rows of 40
// or 80 columns centred in the terminal, each byte as its code page 437 glyph, and in
// 40-column play the picture in coloured half blocks above the text window where the
// terminal has the colours and the room for it (the layout is TerminalView's). Typed lines
// are edited by the console from the single keys this reports; the screen is redrawn only
// when something changed, and input is waited for without using the CPU. A key wait shows
// a blinking mark, PageUp, PageDown and the mouse wheel look back at the rows that left the
// screen, and Ctrl-Z suspends as in any terminal program (the screen is drawn again on
// resume); hang-up, interrupt and terminate end the program cleanly at any wait.
//
// F3 shows the map of the rooms the player has been in over the whole terminal
// (TerminalMapView), in either view; the arrow keys move it, F3 or Escape closes it, and
// so does any key that types or edits the line.
//
// In 40-column play it has a second view, the reading view (TerminalReadingView), switched
// with F2 at any moment: the picture above a pane of the game's text flowed anew at the
// terminal's width, which answers the text window's page breaks itself while the player can
// still read everything since their last key, and pauses with "more" where they cannot.
//
// In 40-column play it draws the picture in real pixels where the terminal can (Sixel, the
// kitty graphics protocol), asking it at start-up (TerminalPixels, PixelPicture); else in
// half blocks.
//
// It is built as a module of its own (talework_terminal.so) that the program opens only
// when the terminal is chosen, so that a plain run never loads curses.

#include <cstdint>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/Frontend.h"
#include "frontends/FrontendModule.h"
#include "frontends/KeyQueue.h"
#include "frontends/TerminalMapView.h"
#include "frontends/TerminalPictures.h"
#include "frontends/TerminalReading.h"
#include "frontends/TerminalView.h"
#include "frontends/terminal/PixelPicture.h"
#include "frontends/terminal/TerminalPixels.h"
#include "host/SignalWatch.h"
#include "screen/Scrollback.h"

// curses' SCREEN, declared here so that no code outside the terminal library sees curses.
struct screen;

namespace talework {

class TerminalFrontend : public Frontend {
 public:
  // Takes over the terminal of standard input and output. Throws std::runtime_error when
  // they are not a terminal or curses cannot drive it (no TERM, an unknown one). `view` is
  // the view to start in, `pictures` how to draw pictures (asking the terminal first unless
  // in half blocks).
  explicit TerminalFrontend(ViewChoice view = ViewChoice::Classic,
                            PicturesChoice pictures = PicturesChoice::Auto);
  // Closes, if that has not been done.
  ~TerminalFrontend() override;
  TerminalFrontend(const TerminalFrontend&) = delete;
  TerminalFrontend& operator=(const TerminalFrontend&) = delete;

  void Attach(Screen& screen) override {
    screen_ = &screen;
    reading_.Attach(screen);
  }
  void RowLeft(std::string_view row) override { scrollback_.Add(row); }
  bool ReadsKeys() const override { return true; }
  // In the reading view: true while everything since the player's last key fits in the pane.
  bool AnswersPageBreak() override;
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
  enum class Read { Key, Nothing, Ended };
  // Reads one key without waiting: queued, or taken by the front-end itself (look back,
  // resize). Nothing when the terminal holds no key.
  Read ReadKey(InputWait wait);
  // Waits until the terminal has input (true) or a signal came or the time is up (false).
  bool WaitForInput(int timeoutMs);
  void Draw(TerminalFrame frame);
  // Draws the picture in pixels over the cells `frame` leaves blank for it, if it must be.
  void DrawPixels(const TerminalFrame& frame);
  // Takes what an Escape begins when it is an answer of the terminal that came late (true),
  // else gives it back to be read as keys.
  bool TakeLateAnswer();
  // Turns the key `key` (a curses key code) into scrolling the view shown, if it is one of
  // the keys that look back; returns whether it was.
  bool LookBack(wint_t key);
  // The reading view's layout now, when the reading view is chosen and can apply here
  // (40-column play with the text stream); it may not fit.
  std::optional<ReadingLayout> ReadingLayoutNow(const TerminalLook& look);
  TerminalLook LookNow() const;
  // F3: opens the map (when the program offers one) or closes it.
  void ToggleMap();
  // The keys of the open map (moving it, a resize); any other key closes it and goes on
  // (false).
  bool MapKey(wint_t key);
  // Gives the terminal back, stops, and draws the screen again once continued.
  void Suspend();
  void Redraw();

  static constexpr int kWheelRows = 3;

  Screen* screen_ = nullptr;
  ::screen* curses_ = nullptr;
  std::unique_ptr<SignalWatch> signals_;
  KeyQueue keys_;
  Scrollback scrollback_;
  int colours_ = 0;
  bool unicode_ = false;
  ViewChoice view_ = ViewChoice::Classic;
  TerminalReading reading_;
  TerminalMapView map_;
  bool mapOpen_ = false;
  TerminalPixels pixels_;
  // What the terminal shows now, to redraw only when it changes.
  struct Shown {
    std::uint64_t grid = ~0ULL;
    std::uint64_t video = 0;
    bool picture = false;
    std::optional<GridCell> caret;
    int rows = 0;
    int columns = 0;
    bool keyWait = false;
    std::size_t back = 0;
    std::size_t kept = 0;
    ViewChoice view = ViewChoice::Classic;
    std::uint64_t stream = ~0ULL;
    std::size_t paneBack = 0;
    StreamPoint seen;
    KeyWaitKind waitKind = KeyWaitKind::AnyKey;
    std::uint64_t map = 0;  // the map's revision while it is open, else 0
    std::string hint;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
};

}  // namespace talework
