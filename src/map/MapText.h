#pragma once
// The map in box-drawing characters, for the terminal and for tests. Each room is a box of
// three lines:
//
//     ┌12@──────────▲13┐    the room's number ("@": the player is here), up to room 13
//     │Foot of the tow…│    its label, cut to the box ("(dark)" for a dark room)
//     └!────────────▼9─┘    "!": no exits lead here from the start; down to room 9
//
// Lines run between the boxes in two lanes per gutter; an arrow (→ ← ↑ ↓) just before a
// box ends a one-way line. A stub beside a side is an exit no line shows: "?" to a room the
// map does not show, "○" back into the room itself, "!" to a room outside the table. Up and
// down marks say "?", "○" and "!N" likewise. A block on another level has its level above it.

#include <string>
#include <string_view>

#include "map/MapLayout.h"

namespace talework {

struct MapTextStyle {
  // Characters of the label inside each box (at least 12, so the number, the mid-side line
  // and an up or down mark never meet).
  int labelWidth = 16;
};

// How a drawing of the map writes what an up or down mark, or a stub, says: the room it
// leads to, "?" to a room not shown, `itself` back into the room, and a room outside the
// table with `fault` before (or, with `faultAfter`, after) its number. Empty for no exit.
struct MarkWords {
  std::string_view itself;
  std::string_view fault;
  bool faultAfter = false;
};
std::string MarkText(const MapExit& exit, const MarkWords& words);

// The map as UTF-8 text, one line per row, each ended by "\n"; blanks at line ends and
// empty lines at the end are dropped.
std::string MapText(const MapLayout& layout, const MapTextStyle& style = {});

}  // namespace talework
