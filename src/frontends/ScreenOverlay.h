#pragma once
// What a full-screen front-end draws over the screen model, worked out once for all of them
// (window, terminal, browser page), so they agree on where it goes: the page of rows the
// player looks back at (Scrollback), the mark of a pending key wait, and the program's own
// hint line. The mark and the hint go where they hide no text of the game: in 40-column
// play the key wait's mark is in the text window's last column, which the printer never
// writes; in 80 columns it is on row 25, which no text reaches, as is the hint in both.
// Looking back covers the whole screen, the picture area of 40-column play included, a
// screenful of rows at a time; the live screen comes back as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/Frontend.h"

namespace talework {

class Scrollback;

// Text to draw at a cell of the screen (row and column from 1), in code page 437.
struct OverlayText {
  int row = 0;
  int column = 0;
  std::string bytes;
  bool blinks = false;  // the key wait's mark: shown blinking (or, where nothing blinks, steady)
  bool operator==(const OverlayText&) const = default;
};

struct ScreenOverlay {
  // The rows the page covers, firstRow to lastRow: the whole screen but row 25.
  int firstRow = 1;
  int lastRow = 24;
  // While the player looks back: the rows to show instead of the live screen's, top
  // first, each to be drawn over a blanked row (the picture's too). Empty for the live screen.
  std::vector<std::string> page;
  // The key wait's mark, the hint, and while looking back a line that says how far back.
  std::vector<OverlayText> texts;
};

// The mark of a pending key wait: a down arrow.
inline constexpr std::uint8_t kKeyWaitMark = 0x1F;

// The text area of `screen`'s mode, where the game's text scrolls: the text window (rows 21
// to 24) in 40-column play with pictures, else rows 1 to 24.
int TextAreaFirstRow(const Screen& screen);

// What to draw over `screen` now: the look back of `scrollback`, while `screen` has a key
// wait its mark, and `screen`'s hint.
ScreenOverlay ComposeOverlay(const Screen& screen, const Scrollback& scrollback);

// The rows looked back by one press of PageUp or PageDown: a screenful, 24 rows.
int ScrollPageRows(const Screen& screen);

// Looks `rows` further back in `scrollback` (negative: forward) over `screen`. Where the
// text area is shorter than the page (40-column play), the first step back from the live
// screen shows the latest screenful, the live text window at its bottom, and a step forward
// from there is the live screen again.
void LookBack(Scrollback& scrollback, const Screen& screen, int rows);

}  // namespace talework
