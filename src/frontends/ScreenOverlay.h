#pragma once
// What a full-screen front-end draws over the screen model, worked out once for all of them
// (window, terminal, browser page), so they agree on where it goes: the page of rows the
// player looks back at (Scrollback) over the text area, and the mark of a pending key wait.
// Both go where they hide no text of the game: in 40-column play the key wait's mark is in
// the text window's last column, which the printer never writes, and the picture stays
// while the player looks back; in 80 columns the mark is on row 25, which no text reaches.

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
  // The text area, rows firstRow to lastRow: the text window (21 to 24) in 40-column play
  // with pictures, else rows 1 to 24.
  int firstRow = 1;
  int lastRow = 24;
  // While the player looks back: the rows to show in the text area instead of the live
  // ones, top first, each to be drawn over a blanked row. Empty for the live screen.
  std::vector<std::string> page;
  // The key wait's mark, and while looking back a line that says how far back.
  std::vector<OverlayText> texts;
};

// The mark of a pending key wait: a down arrow.
inline constexpr std::uint8_t kKeyWaitMark = 0x1F;

// The text area of `screen`'s mode.
int TextAreaFirstRow(const Screen& screen);

// What to draw over `screen` now: the look back of `scrollback` and, while `screen` has a
// key wait, its mark.
ScreenOverlay ComposeOverlay(const Screen& screen, const Scrollback& scrollback);

// The rows looked back by one press of PageUp or PageDown: the height of the text area.
int ScrollPageRows(const Screen& screen);

}  // namespace talework
