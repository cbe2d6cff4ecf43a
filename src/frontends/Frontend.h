#pragma once
// A front-end: the player's screen and keyboard (a window, a terminal, standard input and
// output, later a browser page). It is one class behind this interface; the engine never
// sees it. The engine speaks to the FrontendConsole, which keeps the screen model (the grid
// of text, the graphics screen) and does everything every front-end does alike: the
// prompts' text, and for the front-ends that see single keys the editing of a typed line.
// A front-end only shows that model and collects input.
//
// No member throws: the end of the input is a value (an ended key, no line), so that a
// front-end can live in a module of its own with its own C++ runtime.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ports/Console.h"
#include "screen/GridCell.h"
#include "screen/LineEditor.h"

namespace talework {

class ScreenGrid;
class TextStream;
class VideoBuffer;
struct MapLayout;

// The player's map as the game stands now (map/MapLayout.h), for a front-end that shows it;
// the same value while nothing it shows has changed, so that a front-end can tell.
using MapSource = std::function<std::shared_ptr<const MapLayout>()>;

// What a key wait is for: the text window's page break (it is full, or a prompt follows),
// which a view whose text scrolls answers itself while all the unread text fits, or any
// other "press a key" (the title picture, a game's own pause), which always waits.
enum class KeyWaitKind { PageBreak, AnyKey };

// What a front-end shows. It belongs to the FrontendConsole and stays valid for the
// front-end's whole life.
struct Screen {
  ScreenGrid& grid;
  const VideoBuffer* video = nullptr;  // the graphics screen, when the program has one
  ScreenMode mode;
  std::optional<GridCell> caret;                  // the caret's cell while a line is typed key by key
  bool keyWait = false;                           // a key wait is in progress (no line is being typed)
  KeyWaitKind keyWaitKind = KeyWaitKind::AnyKey;  // what the key wait in progress is for
  std::string title;                   // the game's title (code page 437); empty before it is known
  const TextStream* stream = nullptr;  // the text as printed, before the screen wrapped it
  MapSource map;                       // empty when the program offers no map
  std::string hint;  // the program's own hint line (code page 437, Console::ShowHint); empty when none
};

// Why input is awaited: a typed line, or any key (the "press a key" of a game).
enum class InputWait { Line, Key };

// One key as a key-reading front-end reports it.
struct Key {
  enum class Kind {
    Edit,        // an editing key or a typed character (edit, byte)
    Ended,       // no more input can come (the window closed, the terminal hung up)
    EndOnEmpty,  // Ctrl-D: ends the input on an empty line, deletes within a line
    Other,       // a key with no meaning here; it still ends a key wait
  };
  Kind kind = Kind::Other;
  EditKey edit = EditKey::Enter;
  std::uint8_t byte = 0;  // the typed character (code page 437) of EditKey::Character
};

class Frontend {
 public:
  virtual ~Frontend() = default;

  // Called once, before any other member: the screen this front-end shows.
  virtual void Attach(Screen& screen) = 0;

  // True for a front-end that sees single keys (NextKey); false for one that reads whole
  // lines (NextLine).
  virtual bool ReadsKeys() const = 0;

  // A key front-end: shows the screen and waits, without using the CPU, for the next key.
  virtual Key NextKey(InputWait /*wait*/) { return Key{Key::Kind::Ended}; }

  // A line front-end: the next typed line in code page 437 without its line end, or
  // nothing when the input has ended. For InputWait::Key the line only ends the wait; a
  // front-end without a person at the keyboard returns an empty one at once.
  virtual std::optional<std::string> NextLine(InputWait /*wait*/) { return std::nullopt; }
  // A line front-end: the typed line has been written into the grid.
  virtual void LineEchoed() {}

  // The text window's page break is due (screen.stream holds all the text so far). True
  // when this front-end answers it itself: it shows text that scrolls, and everything
  // written since the player's last key is still in sight. Else the console beeps and waits
  // for a key as always, with screen.keyWaitKind set to PageBreak.
  virtual bool AnswersPageBreak() { return false; }
  // False for a front-end that never shows screen.stream (plain rows): the console then
  // feeds the stream only for a record that takes it (a transcript), keeps none of its
  // paragraphs, and plain play costs no more than without it. A front-end with a reading
  // view or a text log keeps the default.
  virtual bool ShowsStream() const { return true; }

  // A row of the text left the screen (scrolled off, wiped, or still there at the end),
  // trailing blanks removed, in code page 437: what the plain front-end prints.
  virtual void RowLeft(std::string_view /*row*/) {}

  // The mode changed (screen.mode already holds the new one).
  virtual void ModeChanged() {}
  // The game's title changed (screen.title already holds the new one).
  virtual void TitleChanged() {}
  // Shows what changed since the last time.
  virtual void Present() = 0;
  // Waits `ms` milliseconds where somebody watches, after showing the screen; a front-end
  // fed by a script does not wait.
  virtual void Pause(int ms) = 0;
  virtual void Beep() = 0;
  // The end of the program: shows what is still pending and gives the terminal or the
  // display back. Nothing is shown after it.
  virtual void Close() = 0;
};

}  // namespace talework
