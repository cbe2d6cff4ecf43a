#pragma once
// The terminal's reading view, worked out without curses so that it can be tested. In
// 40-column play it shows, where the terminal is big enough, the picture area in half
// blocks at the top (as TerminalView draws it) and below it a pane of the game's text as it
// was printed (TextStream), flowed anew at the pane's width in character cells, one code
// page 437 glyph a cell: the newest text at the bottom, the prompt and the line being typed
// last, a quiet rule where the screen was cleared, and the player can look back through
// the whole history.
//
// The pane pauses only where text would scroll away unread: what the player has seen is a
// point in the stream (everything before it was in sight when they last pressed a key);
// while the text after that point fits, the text window's page break needs no key, else the
// pane stops with the first unread row at its top and a "more" mark below.
//
// The layout is computed from the newest text backward, only as far as the rows on show
// (and the rows looked back) reach, so a long history costs nothing while it is not looked at.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/TerminalView.h"
#include "screen/TextStream.h"

namespace talework {

class ScreenGrid;
class VideoBuffer;

// The smallest pane worth reading in: a few rows at the game's own 40 columns. The pane is
// never wider than kMaxPaneColumns, so that lines stay short enough to read.
inline constexpr int kMinPaneRows = 6;
inline constexpr int kMinPaneColumns = 40;
inline constexpr int kMaxPaneColumns = 80;

// Where the reading view puts the picture and the pane on the terminal's cells.
struct ReadingLayout {
  bool fits = false;     // the terminal has room for the picture (when shown) and a pane
  bool picture = false;  // the picture area is shown, in terminal rows 0 to 19
  int pictureLeft = 0;
  int paneTop = 0;
  int paneLeft = 0;
  int paneRows = 0;
  int paneColumns = 0;
};

// The layout on a terminal of `rows` by `columns`, with the picture when `picture` and it
// fits. A terminal too small for the picture and a pane, where the classic view still shows
// the picture (80x24 and more), does not fit: the classic view is the better one there.
ReadingLayout LayOutReading(int rows, int columns, bool picture);

// The smallest terminal the reading view needs, as "80x26".
std::string ReadingViewNeeds(bool picture);

// Whether the reading view shows the picture area of `video` above its pane: in a mode with
// graphics on a terminal that can show them, while the area holds a picture. With pictures
// off (Z) it holds only text, in a dark room nothing: the pane then has the terminal.
bool ReadingShowsPicture(const ScreenGrid& grid, const VideoBuffer* video, const TerminalLook& look);

// A point in the stream: everything before byte `offset` of the text of paragraph number
// `paragraph` (the typed answer after a prompt counts with the prompt's end).
struct StreamPoint {
  std::uint64_t paragraph = 0;
  std::size_t offset = 0;
  auto operator<=>(const StreamPoint&) const = default;
};

// One row of flowed text: bytes [begin, end) of the text.
struct FlowRow {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const FlowRow&) const = default;
};

// Flows `text` into rows of at most `width` cells, one byte a cell: rows break at blanks,
// the blanks at a break are dropped, a word longer than a row is cut. Always at least one
// row (an empty text is one empty row); trailing blanks make no row of their own.
std::vector<FlowRow> FlowText(std::string_view text, int width);

// What the pane waits for, if anything: a key for the game ("press a key"), or a key before
// unread text would scroll away ("more").
enum class PaneWait { None, AnyKey, More };

// What the pane is to show.
struct PaneContent {
  const std::deque<StreamParagraph>& paragraphs;
  // The paragraph being written; while a line is typed, the prompt with the line typed so
  // far as its `typed` (and `hasTyped` set).
  const StreamParagraph& open;
  std::optional<std::size_t> caret = std::nullopt;  // in `open.typed`, while a line is typed
  PaneWait wait = PaneWait::None;
  StreamPoint seen = {};  // what the player has seen
  std::size_t back = 0;   // rows looked back from where the pane would stand
  // Rows shown just above the open paragraph: the choices a second Tab listed.
  const std::vector<std::string>* listed = nullptr;
  // The program's own hint (code page 437), on the pane's last row while nothing else is.
  std::string_view hint = {};
};

// One row of the pane as shown.
struct PaneRow {
  enum class Kind {
    Text,       // flowed text; from `typedFrom` on, what the player typed
    Separator,  // the screen was cleared here
    Mark,       // the wait's mark: "press a key", "more"
    Status,     // how far the player looks back, or the program's hint
  };
  Kind kind = Kind::Text;
  std::string bytes;  // code page 437
  std::size_t typedFrom = std::string::npos;
  bool operator==(const PaneRow&) const = default;
};

struct PaneView {
  std::vector<PaneRow> rows;  // at most the pane's rows, top first
  int caretRow = -1;          // in the pane, from 0; -1 when the caret is not in sight
  int caretColumn = -1;
  std::size_t back = 0;  // the rows looked back, kept within the history
  StreamPoint shownEnd;  // everything before it is in sight
};

// The pane of `rows` by `columns` cells for `content`.
PaneView ComposePane(const PaneContent& content, int rows, int columns);

// Whether everything after `content.seen` fits in `rows` rows of `columns` cells.
bool UnreadFits(const PaneContent& content, int rows, int columns);

// The point just after everything in the stream so far: the end of the open paragraph's text.
StreamPoint StreamEnd(const StreamParagraph& open);

// The line being typed as `grid` shows it, from its first cell (row, column from 1) on over
// the rows below: at most `maxLength` bytes, trailing blanks removed but at least up to
// `caret` bytes.
std::string TypedOnGrid(const ScreenGrid& grid, int row, int column, std::size_t caret,
                        std::size_t maxLength);

// The whole terminal in the reading view: the picture area of `video` when `layout` shows
// it, and `pane`.
TerminalFrame ComposeReadingFrame(const VideoBuffer* video, const TerminalLook& look,
                                  const ReadingLayout& layout, const PaneView& pane);

// The one-line note over a classic frame that the terminal is too small for the reading
// view: below the screen's rows where there is room, else on the terminal's top row.
void PutReadingNote(TerminalFrame& frame, bool picture);

}  // namespace talework
