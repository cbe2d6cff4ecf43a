#pragma once
// What the terminal front-end shows, worked out without curses so that it can be tested:
// the screen grid, and in 40-column play the graphics screen, laid out on the character
// cells of the player's terminal.
//
// The graphics screen is drawn with the upper half block "▀": a character cell shows two
// blocks of 4x4 pixels, the upper one in the cell's foreground colour and the lower one in
// its background colour. So the 320x200 screen becomes 80 columns by 25 rows, and each 8x8
// text cell of it two character cells side by side in one row. Text stays text: the text
// window (rows 21 to 25) is always shown as characters, its 40 columns centred under the
// picture, and so is a row of the picture area where text can still be seen (a picture
// drawn over text later hides it, as it did on the DOS screen).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/ScreenOverlay.h"
#include "screen/GridCell.h"

namespace talework {

class ScreenGrid;
class VideoBuffer;

// The terminal's own text colours, for text; pictures use terminal colour numbers.
inline constexpr int kDefaultColour = -1;

// The picture area in half blocks: 80 character cells wide, one terminal row for each of
// the text rows 1 to 20 above the text window.
inline constexpr int kPictureColumns = 80;
inline constexpr int kPictureRows = 20;

struct TerminalCell {
  char32_t glyph = U' ';
  int foreground = kDefaultColour;  // both kDefaultColour, or two different colour numbers
  int background = kDefaultColour;
  bool inverse = false;  // the notice that the terminal is too small
  bool blinks = false;   // the mark of a key wait
  bool bold = false;     // what the player typed, in the reading view
  bool operator==(const TerminalCell&) const = default;
};

// What the player's terminal is and can do.
struct TerminalLook {
  int rows = 24;
  int columns = 80;
  int colours = 0;      // 8 or 16 colours usable in pairs; 0: no colours, so no pictures
  bool unicode = true;  // UTF-8 output; without it glyphs outside ASCII show as "?"
};

// One whole screen of the terminal.
struct TerminalFrame {
  int rows = 0;
  int columns = 0;
  std::vector<TerminalCell> cells;  // row by row, rows * columns
  int cursorRow = -1;               // where the caret is shown, from 0; -1 when nowhere
  int cursorColumn = -1;
  // The first cell of the picture area (kPictureColumns x kPictureRows cells) when the
  // frame shows one with no text in it, for a front-end that draws it in pixels instead;
  // -1 when none.
  int pictureRow = -1;
  int pictureColumn = -1;

  const TerminalCell& At(int row, int column) const;
  void Put(int row, int column, const TerminalCell& cell);  // dropped outside the frame
  std::string RowText(int row) const;                       // one row's glyphs in UTF-8
};

// Lays `grid` out on a terminal of `look`, centred where it fits. A terminal with fewer
// than 24 rows keeps the bottom rows (where the typing happens), a narrower one the left
// part, and its top row then says "enlarge the terminal". `picture` is the graphics screen
// to show above the text window, or null; it is shown only on an 80x24 terminal with
// colours and UTF-8, else the grid's text alone. `caret` is the cell the caret is in while
// a line is typed. `overlay` is drawn over the grid: a page looked back at replaces the text
// area's rows (and hides the caret); a text meant for row 25 that the terminal has no room
// for shows its first byte in the last column of row 24 (the key wait's mark still shows).
TerminalFrame ComposeFrame(const ScreenGrid& grid, const VideoBuffer* picture, const TerminalLook& look,
                           std::optional<GridCell> caret, const ScreenOverlay& overlay = {});

// The terminal row the screen's row 1 is laid out on (negative when the top rows are cut).
int ScreenTopRow(int terminalRows);

// The glyph a terminal shows for code page 437 `byte`: its own in UTF-8, else ASCII or "?".
char32_t TerminalGlyph(std::uint8_t byte, bool unicode);

// Draws text row `row` (1 to 20) of the picture area of `video` in half blocks on terminal
// row `y`, from column `left`, in `colours` (8 or 16).
void PutPictureRow(TerminalFrame& frame, const VideoBuffer& video, int row, int y, int left, int colours);

// The standard colour (0 to 15) a block of 4x4 pixels is shown in: its commonest colour
// other than the background when that covers a quarter of the block or more (so lines one
// pixel wide survive, single stray pixels do not), else the background.
int BlockColour(const VideoBuffer& video, int blockX, int blockY);

// Whether text cell (row, column) of the graphics screen still shows `byte`'s glyph as
// the text painter drew it (pixel value 3 on 0), that is no picture was drawn over it.
bool CellShowsGlyph(const VideoBuffer& video, int row, int column, std::uint8_t byte);

// The terminal's number for standard colour `colour`: the terminal numbers red and blue
// the other way round, and a terminal of 8 colours shows the bright ones as their dark
// counterparts.
int TerminalColour(int colour, int colours);

// The colour pair of two different terminal colours below `colours`: pairs 1 to
// colours * (colours - 1), one for each, so all fit the 64 pairs of an 8-colour terminal.
int ColourPair(int foreground, int background, int colours);

}  // namespace talework
