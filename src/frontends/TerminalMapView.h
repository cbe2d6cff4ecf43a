#pragma once
// The map (F3) as the terminal shows it, worked out without curses so that it can be
// tested: the player's map in box-drawing characters (MapText) under a title row, with the
// player's room's description on the last two rows. A map larger than the terminal shows
// the part around the player's room first; the arrow keys move it. A terminal without UTF-8
// gets the same drawing in ASCII.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/TerminalView.h"
#include "map/MapLayout.h"

namespace talework {

class TerminalMapView {
 public:
  // The map to show; a new one is drawn afresh around the player's room.
  void Show(std::shared_ptr<const MapLayout> layout);
  // Moves the part shown by `columns` and `rows` of characters (negative: left and up).
  void Move(int columns, int rows);
  // The whole terminal of `look` showing the map.
  TerminalFrame Compose(const TerminalLook& look);
  // Counts the changes of what Compose shows, but for the terminal's size.
  std::uint64_t Revision() const { return revision_; }

 private:
  // Draws the map with labels of `labelWidth` characters.
  void Draw(int labelWidth);
  int Width() const;  // of the drawing, in characters

  std::shared_ptr<const MapLayout> layout_;
  int labelWidth_ = 0;                 // of the drawing; 0: not drawn yet
  int columns_ = 0;                    // the terminal's width it was drawn for
  std::vector<std::u32string> lines_;  // the drawing, a row a line
  std::string caption_;                // UTF-8: the player's room's description
  int hereRow_ = 0;                    // where the player's room's box begins in the drawing
  int hereColumn_ = 0;
  bool centred_ = false;  // the part shown was put around the player's room
  int top_ = 0;           // the first row and column of the drawing shown
  int left_ = 0;
  std::uint64_t revision_ = 0;
};

// A glyph of the map's drawing as a terminal without UTF-8 shows it.
char32_t AsciiMapGlyph(char32_t glyph);

}  // namespace talework
