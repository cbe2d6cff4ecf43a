#include "platform/terminal/TerminalFrontend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "platform/Cp437.h"
#include "platform/ScreenGrid.h"
#include "platform/VideoBuffer.h"

namespace talework {
namespace {

constexpr std::array<int, 3> kEndSignals = {SIGHUP, SIGINT, SIGTERM};
// Escape starts the keys' sequences; a lone Escape is known after this long.
constexpr int kEscapeDelayMs = 25;

// Set by the handler of the signals that end the program (the terminal hung up, Ctrl-C, a
// terminate). A signal handler can only leave a flag, so this is the one variable outside
// any object; the key waits see it and end the input, so the terminal is restored.
volatile std::sig_atomic_t endSignalled = 0;

void NoteEndSignal(int /*signal*/) {
  endSignalled = 1;
}

std::optional<EditKey> EditKeyOf(wint_t key) {
  switch (key) {
    case KEY_LEFT:
      return EditKey::Left;
    case KEY_RIGHT:
      return EditKey::Right;
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return EditKey::Home;
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return EditKey::End;
    case KEY_BACKSPACE:
      return EditKey::Backspace;
    case KEY_DC:
      return EditKey::Delete;
    case KEY_UP:
      return EditKey::Up;
    case KEY_DOWN:
      return EditKey::Down;
    case KEY_ENTER:
      return EditKey::Enter;
    default:
      return std::nullopt;
  }
}

// Control characters of the usual line editing (as in a shell).
std::optional<EditKey> ControlKeyOf(wint_t c) {
  switch (c) {
    case '\r':
    case '\n':
      return EditKey::Enter;
    case 0x08:  // Ctrl-H
    case 0x7F:
      return EditKey::Backspace;
    case 0x01:  // Ctrl-A
      return EditKey::Home;
    case 0x05:  // Ctrl-E
      return EditKey::End;
    case 0x02:  // Ctrl-B
      return EditKey::Left;
    case 0x06:  // Ctrl-F
      return EditKey::Right;
    default:
      return std::nullopt;
  }
}

// A full screen needs a terminal that can move its cursor anywhere ("dumb" ones cannot).
bool CanPlaceCursor() {
  const char* move = tigetstr("cup");
  return move != nullptr && move != reinterpret_cast<const char*>(-1);
}

// How many colours pictures can use: 16 or 8 where the terminal has the colour pairs for
// them, else none.
int UsableColours() {
  if (!has_colors() || start_color() == ERR) return 0;
  use_default_colors();  // text keeps the terminal's own colours
  for (const int colours : {16, 8}) {
    if (COLORS >= colours && COLOR_PAIRS > colours * (colours - 1)) return colours;
  }
  return 0;
}

}  // namespace

TerminalFrontend::TerminalFrontend() {
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
    throw std::runtime_error("standard input and output are not a terminal");
  }
  // Only the character type: curses needs it for UTF-8, and numbers keep the C locale.
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";

  // Installed before curses starts, so that curses leaves these signals to us.
  endSignalled = 0;
  struct sigaction action {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a waiting read returns, and the wait sees the flag
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    sigaction(kEndSignals[i], nullptr, &savedSignals_[i]);
    // A signal ignored on purpose (nohup) stays ignored.
    if (savedSignals_[i].sa_handler == SIG_DFL) sigaction(kEndSignals[i], &action, nullptr);
  }

  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ != nullptr) {
    set_term(curses_);
    if (!CanPlaceCursor()) Close();
  }
  if (curses_ == nullptr) {
    RestoreSignals();
    throw std::runtime_error("curses cannot drive this terminal (TERM)");
  }
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  curs_set(0);
  colours_ = UsableColours();
  for (int foreground = 0; foreground < colours_; ++foreground) {
    for (int background = 0; background < colours_; ++background) {
      if (foreground == background) continue;
      init_pair(static_cast<short>(ColourPair(foreground, background, colours_)),
                static_cast<short>(foreground), static_cast<short>(background));
    }
  }
}

TerminalFrontend::~TerminalFrontend() {
  Close();
}

void TerminalFrontend::Close() {
  if (curses_ == nullptr) return;
  curs_set(1);
  endwin();
  delscreen(curses_);
  curses_ = nullptr;
  RestoreSignals();
}

void TerminalFrontend::RestoreSignals() {
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &savedSignals_[i], nullptr);
}

void TerminalFrontend::Present() {
  if (curses_ == nullptr) return;
  const VideoBuffer* video = screen_->mode.graphics ? screen_->video : nullptr;
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  const Shown now{screen_->grid.Version(),
                  video != nullptr ? video->Version() : 0,
                  video != nullptr,
                  screen_->caret,
                  rows,
                  columns};
  if (now == shown_) return;
  shown_ = now;
  Draw(ComposeFrame(screen_->grid, video, TerminalLook{rows, columns, colours_, unicode_}, screen_->caret));
}

void TerminalFrontend::Draw(const TerminalFrame& frame) {
  erase();
  for (int y = 0; y < frame.rows; ++y) {
    for (int x = 0; x < frame.columns; ++x) {
      const TerminalCell& cell = frame.At(y, x);
      if (cell == TerminalCell{}) continue;
      const std::array<wchar_t, 2> text = {static_cast<wchar_t>(cell.glyph), L'\0'};
      const int pair = cell.foreground == kDefaultColour || colours_ == 0
                           ? 0
                           : ColourPair(cell.foreground, cell.background, colours_);
      cchar_t shown{};
      setcchar(&shown, text.data(), cell.inverse ? A_REVERSE : A_NORMAL, static_cast<short>(pair), nullptr);
      // The last cell of the screen reports an error (the cursor cannot move on), but is drawn.
      mvadd_wch(y, x, &shown);
    }
  }
  if (frame.cursorRow >= 0) {
    move(frame.cursorRow, frame.cursorColumn);
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
}

Key TerminalFrontend::NextKey(InputWait /*wait*/) {
  if (curses_ == nullptr) return Key{Key::Kind::Ended};
  for (;;) {
    Present();
    if (endSignalled != 0) return Key{Key::Kind::Ended};
    wint_t c = 0;
    errno = 0;
    const int result = wget_wch(stdscr, &c);
    if (result == ERR) {
      if (endSignalled != 0) return Key{Key::Kind::Ended};
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // Standard input was left non-blocking: wait for it here instead.
        pollfd input{STDIN_FILENO, POLLIN, 0};
        ::poll(&input, 1, -1);
        continue;
      }
      return Key{Key::Kind::Ended};  // end of file, or the terminal has gone
    }
    if (result == KEY_CODE_YES) {
      if (c == KEY_RESIZE) {
        shown_ = Shown{};  // everything is drawn again
        continue;
      }
      if (const std::optional<EditKey> edit = EditKeyOf(c)) return Key{Key::Kind::Edit, *edit};
      return Key{};
    }
    if (c == 0x04) return Key{Key::Kind::EndOnEmpty};  // Ctrl-D
    if (const std::optional<EditKey> edit = ControlKeyOf(c)) return Key{Key::Kind::Edit, *edit};
    if (c < 0x20 || c == 0x7F) return Key{};
    const std::string typed = Utf8ToCp437(EncodeUtf8(static_cast<char32_t>(c)));
    if (typed.empty()) return Key{};
    return Key{Key::Kind::Edit, EditKey::Character, static_cast<std::uint8_t>(typed.front())};
  }
}

void TerminalFrontend::Pause(int ms) {
  if (curses_ == nullptr || ms <= 0) return;
  Present();
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void TerminalFrontend::Beep() {
  if (curses_ != nullptr) beep();
}

}  // namespace talework
