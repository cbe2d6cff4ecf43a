#include "frontends/terminal/TerminalFrontend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/ShellKeys.h"
#include "screen/Cp437.h"
#include "screen/ScreenGrid.h"
#include "screen/TextStream.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

// Escape starts the keys' sequences; a lone Escape is known after this long.
constexpr int kEscapeDelayMs = 25;
constexpr wint_t kEscape = 0x1B;
// Keys that are readable but give no key this many times in a row: the terminal has gone.
constexpr int kMaxEmptyReads = 3;
// The arrow keys move the map by about a room's width or height.
constexpr int kMapStepColumns = 8;
constexpr int kMapStepRows = 3;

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

// Control characters of the usual line editing (as in a shell): Enter, the two backspaces,
// Tab, and Ctrl with a letter (0x01 to 0x1A) as every front-end takes it.
std::optional<Key> ControlKeyOf(wint_t c) {
  switch (c) {
    case '\r':
    case '\n':
      return Key{Key::Kind::Edit, EditKey::Enter};
    case 0x7F:
      return Key{Key::Kind::Edit, EditKey::Backspace};
    case '\t':
      return Key{Key::Kind::Edit, EditKey::Complete};
    default:
      if (c >= 0x01 && c <= 0x1A) return ShellControlKeyOf(static_cast<char>('a' + c - 1));
      return std::nullopt;
  }
}

// Whether tigetstr found the capability: it answers null for one the terminal lacks and
// (char*)-1 for a name that is no string capability, as curses documents.
bool HasCapability(const char* sequence) {
  return sequence != nullptr &&
         sequence != reinterpret_cast<const char*>(-1);  // NOLINT(performance-no-int-to-ptr)
}

// A full screen needs a terminal that can move its cursor anywhere ("dumb" ones cannot).
bool CanPlaceCursor() {
  return HasCapability(tigetstr("cup"));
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

// The attributes of a blank that marks row `row` of the picture area in pixels, different
// for each row and invisible on a blank. Curses thinks the picture's cells blank, and blank
// rows look alike: it would scroll them with the pane's rows below them (and the terminal
// the picture with them), where rows that differ it leaves in place.
attr_t PictureRowMark(int row) {
  constexpr std::array<attr_t, 5> kInvisibleOnABlank = {A_BOLD, A_DIM, A_ITALIC, A_BLINK, A_INVIS};
  attr_t mark = A_NORMAL;
  for (std::size_t bit = 0; bit < kInvisibleOnABlank.size(); ++bit) {
    if (((static_cast<unsigned>(row) + 1U) >> bit & 1U) != 0) mark |= kInvisibleOnABlank[bit];
  }
  return mark;
}

// What gives the terminal back when the program must end without curses: the normal
// screen, a visible cursor, plain attributes.
std::string EmergencyRestoreBytes() {
  std::string bytes;
  for (const char* capability : {"sgr0", "cnorm", "rmcup"}) {
    const char* sequence = tigetstr(capability);
    if (HasCapability(sequence)) bytes += sequence;
  }
  return bytes + "\r\n";
}

void WriteTerminal(std::string_view bytes) {
  std::fflush(stdout);
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

TerminalFrontend::TerminalFrontend(ViewChoice view, PicturesChoice pictures) : view_(view) {
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
    throw std::runtime_error("standard input and output are not a terminal");
  }
  // Only the character type: curses needs it for UTF-8, and numbers keep the C locale.
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";

  // Installed before curses starts, so that curses leaves these signals to us: the waits
  // end the input on SIGHUP, SIGINT and SIGTERM, and give the terminal back around a stop.
  signals_ = std::make_unique<SignalWatch>(true);
  struct termios before {};
  const bool settingsKnown = ::tcgetattr(STDOUT_FILENO, &before) == 0;

  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ != nullptr) {
    set_term(curses_);
    if (!CanPlaceCursor()) Close();
  }
  if (curses_ == nullptr) {
    signals_.reset();
    throw std::runtime_error("curses cannot drive this terminal (TERM)");
  }
  // Once curses can drive the terminal (a dumb one is asked nothing), before it reads keys,
  // which would take the answers for keys.
  pixels_ = TerminalPixels(pictures);
  if (settingsKnown) signals_->SetEmergencyRestore(STDOUT_FILENO, before, EmergencyRestoreBytes());
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  nodelay(stdscr, TRUE);  // the waits poll the terminal and the signals together
  curs_set(0);
  // The wheel scrolls back; no other mouse event is asked for.
  mousemask(BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
  mouseinterval(0);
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
  if (PixelPicture* picture = pixels_.Picture()) WriteTerminal(picture->Removal());
  mousemask(0, nullptr);
  curs_set(1);
  endwin();
  delscreen(curses_);
  curses_ = nullptr;
  signals_.reset();
}

TerminalLook TerminalFrontend::LookNow() const {
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  return TerminalLook{rows, columns, colours_, unicode_};
}

void TerminalFrontend::Present() {
  if (curses_ == nullptr) return;
  const VideoBuffer* video = screen_->mode.graphics ? screen_->video : nullptr;
  const TerminalLook look = LookNow();
  reading_.FollowTyping();
  const Shown now{screen_->grid.Version(),
                  video != nullptr ? video->Version() : 0,
                  video != nullptr,
                  screen_->caret,
                  look.rows,
                  look.columns,
                  screen_->keyWait,
                  scrollback_.Back(),
                  scrollback_.Size(),
                  view_,
                  screen_->stream != nullptr ? screen_->stream->Revision() : 0,
                  reading_.Back(),
                  reading_.Seen(),
                  screen_->keyWaitKind,
                  mapOpen_ ? map_.Revision() + 1 : 0,

                  screen_->hint};
  if (now == shown_) return;
  shown_ = now;
  if (mapOpen_) {
    Draw(map_.Compose(look));
    return;
  }
  const std::optional<ReadingLayout> layout = ReadingLayoutNow(look);
  if (layout && layout->fits) {
    Draw(reading_.Compose(look, *layout));
    shown_.paneBack = reading_.Back();  // kept within the history
    return;
  }
  reading_.ShownClassic();
  shown_.paneBack = 0;
  TerminalFrame frame =
      ComposeFrame(screen_->grid, video, look, screen_->caret, ComposeOverlay(*screen_, scrollback_));
  if (layout) PutReadingNote(frame, layout->picture);
  Draw(frame);
}

std::optional<ReadingLayout> TerminalFrontend::ReadingLayoutNow(const TerminalLook& look) {
  return view_ == ViewChoice::Reading ? reading_.Layout(look) : std::nullopt;
}

bool TerminalFrontend::AnswersPageBreak() {
  if (curses_ == nullptr) return false;
  const std::optional<ReadingLayout> layout = ReadingLayoutNow(LookNow());
  return layout && reading_.UnreadFitsPane(*layout);
}

void TerminalFrontend::Draw(TerminalFrame frame) {
  if (pixels_.Picture() != nullptr) PixelPicture::LeaveBlank(frame);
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
      const attr_t attributes = (cell.inverse ? A_REVERSE : A_NORMAL) |
                                (cell.blinks ? A_BLINK | A_BOLD : A_NORMAL) | (cell.bold ? A_BOLD : A_NORMAL);
      setcchar(&shown, text.data(), attributes, static_cast<short>(pair), nullptr);
      // The last cell of the screen reports an error (the cursor cannot move on), but is drawn.
      mvadd_wch(y, x, &shown);
    }
  }
  for (int row = 0; pixels_.Picture() != nullptr && frame.pictureRow >= 0 && row < kPictureRows; ++row) {
    cchar_t mark{};
    const std::array<wchar_t, 2> blank = {L' ', L'\0'};
    setcchar(&mark, blank.data(), PictureRowMark(row), 0, nullptr);
    mvadd_wch(frame.pictureRow + row, frame.pictureColumn, &mark);
  }
  if (frame.cursorRow >= 0) {
    move(frame.cursorRow, frame.cursorColumn);
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
  DrawPixels(frame);
}

void TerminalFrontend::DrawPixels(const TerminalFrame& frame) {
  PixelPicture* picture = pixels_.Picture();
  if (picture == nullptr) return;
  const PixelPicture::Update update =
      picture->Follow(frame, screen_->mode.graphics ? screen_->video : nullptr);
  if (update.repaint) {
    clearok(curscr, TRUE);
    refresh();
  }
  WriteTerminal(update.bytes);
}

Key TerminalFrontend::NextKey(InputWait wait) {
  if (curses_ == nullptr) return Key{Key::Kind::Ended};
  reading_.FollowTyping();
  if (wait == InputWait::Key) {
    // The mark is shown first; whatever the terminal already holds was typed before it.
    Present();
    while (ReadKey(wait) == Read::Key) {
    }
    keys_.BeginKeyWait();
  }
  int emptyReads = 0;
  for (;;) {
    if (signals_->EndAsked()) return Key{Key::Kind::Ended};
    if (signals_->TakeStop()) Suspend();
    if (signals_->TakeContinue()) Redraw();
    if (wait == InputWait::Key && screen_->keyWaitKind == KeyWaitKind::PageBreak && AnswersPageBreak()) {
      // The reading view came (F2, a larger terminal) while the page break waited, and all
      // the unread text is in sight: the wait ends as if it had never begun.
      reading_.KeyPressed();
      return Key{Key::Kind::Other};
    }
    if (const std::optional<Key> key = wait == InputWait::Key ? keys_.TakeWaitKey() : keys_.TakeLineKey()) {
      if (wait == InputWait::Line) reading_.KeyTaken(*key);
      return *key;
    }
    Present();
    switch (ReadKey(wait)) {
      case Read::Key:
        emptyReads = 0;
        break;
      case Read::Nothing:
        if (!WaitForInput(-1)) continue;
        if (++emptyReads > kMaxEmptyReads) keys_.Push(Key{Key::Kind::Ended});  // readable, yet no key
        break;
      case Read::Ended:
        keys_.Push(Key{Key::Kind::Ended});
        break;
    }
  }
}

bool TerminalFrontend::WaitForInput(int timeoutMs) {
  std::array<pollfd, 2> fds = {{{STDIN_FILENO, POLLIN, 0}, {signals_->Fd(), POLLIN, 0}}};
  const int ready = ::poll(fds.data(), fds[1].fd >= 0 ? 2 : 1, timeoutMs);
  return ready > 0 && fds[0].revents != 0;
}

TerminalFrontend::Read TerminalFrontend::ReadKey(InputWait wait) {
  wint_t c = 0;
  const int result = wget_wch(stdscr, &c);
  if (result == ERR) return Read::Nothing;
  std::optional<Key> key;
  if (result == KEY_CODE_YES) {
    if (c == KEY_RESIZE) {
      shown_ = Shown{};  // everything is drawn again
      if (PixelPicture* picture = pixels_.Picture()) {
        clearok(curscr, TRUE);  // wiping a picture the terminal may have kept in the old place
        picture->SetCell(pixels_.CellNow());
        picture->Lost();
      }
      return Read::Key;
    }
    if (c == static_cast<wint_t>(KEY_F(3))) {
      ToggleMap();
      return Read::Key;
    }
    if (mapOpen_ && MapKey(c)) return Read::Key;
    if (c == static_cast<wint_t>(KEY_F(2))) {
      // The other view, looking at the live text.
      view_ = view_ == ViewChoice::Reading ? ViewChoice::Classic : ViewChoice::Reading;
      reading_.Live();
      scrollback_.Live();
      return Read::Key;
    }
    if (LookBack(c)) return Read::Key;
    key = EditKeyOf(c) ? Key{Key::Kind::Edit, *EditKeyOf(c)} : Key{};
  } else if (c == kEscape && pixels_.AwaitsAnswers() && TakeLateAnswer()) {
    return Read::Key;
  } else if (mapOpen_ && c == kEscape) {
    ToggleMap();
    return Read::Key;
  } else if (const std::optional<Key> control = ControlKeyOf(c)) {
    if (mapOpen_) ToggleMap();  // the line is edited in sight
    key = *control;
  } else {
    if (mapOpen_) ToggleMap();
    key = TypedCharacterKey(EncodeUtf8(static_cast<char32_t>(c)));
  }
  if (scrollback_.Viewing() || reading_.LookingBack()) {
    // Any other key brings back the live screen; in a key wait it does only that, so the
    // player sees what the wait is for before it ends.
    scrollback_.Live();
    reading_.Live();
    if (wait == InputWait::Key) return Read::Key;
  }
  reading_.KeyPressed();
  keys_.Push(*key);
  return Read::Key;
}

void TerminalFrontend::ToggleMap() {
  mapOpen_ = !mapOpen_ && screen_->map;
  if (mapOpen_) map_.Show(screen_->map());
}

bool TerminalFrontend::MapKey(wint_t key) {
  switch (key) {
    case KEY_LEFT:
      map_.Move(-kMapStepColumns, 0);
      return true;
    case KEY_RIGHT:
      map_.Move(kMapStepColumns, 0);
      return true;
    case KEY_UP:
    case KEY_PPAGE:
      map_.Move(0, key == KEY_UP ? -kMapStepRows : -3 * kMapStepRows);
      return true;
    case KEY_DOWN:
    case KEY_NPAGE:
      map_.Move(0, key == KEY_DOWN ? kMapStepRows : 3 * kMapStepRows);
      return true;
    case KEY_RESIZE:
    case KEY_MOUSE:
      return false;  // taken as always
    default:
      ToggleMap();
      return false;
  }
}

bool TerminalFrontend::TakeLateAnswer() {
  // The Escape came; an answer sent at once comes whole, or within the time of an Escape key.
  std::string bytes = "\x1b";
  std::vector<std::pair<int, wint_t>> read;  // to give back, when they are keys
  std::size_t length = kAnswerCut;
  while ((length = TerminalAnswerLength(bytes)) == kAnswerCut) {
    wint_t next = 0;
    const int result = wget_wch(stdscr, &next);
    if (result == ERR) {
      if (WaitForInput(kEscapeDelayMs)) continue;
      break;
    }
    read.emplace_back(result, next);
    if (result == KEY_CODE_YES || next > 0x7E) break;  // no byte of an answer
    bytes += static_cast<char>(next);
  }
  if (length == 0 || length == kAnswerCut) {
    for (auto key = read.rbegin(); key != read.rend(); ++key) {
      if (key->first == KEY_CODE_YES) {
        ungetch(static_cast<int>(key->second));
      } else {
        unget_wch(static_cast<wchar_t>(key->second));
      }
    }
    return false;
  }
  if (pixels_.TakeLateAnswer(bytes)) {
    shown_ = Shown{};  // the picture in pixels from now on
  } else if (PixelPicture* picture = pixels_.Picture()) {
    picture->Lost();  // perhaps at another cell size
  }
  return true;
}

bool TerminalFrontend::LookBack(wint_t key) {
  const int page = reading_.Drawn() ? reading_.PageRows() : ScrollPageRows(*screen_);
  int rows = 0;  // rows further back; negative: forward
  switch (key) {
    case KEY_PPAGE:
      rows = page;
      break;
    case KEY_NPAGE:
      rows = -page;
      break;
    case KEY_MOUSE: {
      MEVENT event{};
      if (getmouse(&event) == OK) {
        if ((event.bstate & BUTTON4_PRESSED) != 0) rows += kWheelRows;
        if ((event.bstate & BUTTON5_PRESSED) != 0) rows -= kWheelRows;
      }
      break;
    }
    default:
      return false;
  }
  if (reading_.Drawn()) {
    reading_.Scroll(rows);
  } else {
    talework::LookBack(scrollback_, *screen_, rows);
  }
  return true;
}

void TerminalFrontend::Suspend() {
  // As curses itself would: the terminal given back while stopped, the screen drawn again after.
  endwin();
  std::fflush(stdout);
  signals_->StopNow();
  Redraw();
}

void TerminalFrontend::Redraw() {
  clearok(curscr, TRUE);
  if (PixelPicture* picture = pixels_.Picture()) picture->Lost();
  shown_ = Shown{};
  Present();
}

void TerminalFrontend::Pause(int ms) {
  if (curses_ == nullptr || ms <= 0) return;
  Present();
  // Waits on the signals only, so an end or a stop is answered at once; keys wait in the terminal.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!signals_->EndAsked()) {
    if (signals_->TakeStop()) Suspend();
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd fd{signals_->Fd(), POLLIN, 0};
    ::poll(&fd, fd.fd >= 0 ? 1 : 0, static_cast<int>(left.count()));
  }
}

void TerminalFrontend::Beep() {
  if (curses_ == nullptr) return;
  // Heard where the terminal has a bell, seen where it can flash its screen.
  beep();
  flash();
}

}  // namespace talework
