#pragma once
// The window's map panel: the player's map (map/MapLayout.h) drawn over the whole window,
// in either view, while F3 keeps it open. Rooms are boxes with their labels, the player's
// room gold, a dark room grey with no label; the lines of the exits run between them, a
// one-way line ends in an arrow, an exit not yet taken is a short stub with "?", and up and
// down are marks beside the room's number under the label. The font shrinks (to a point) so that the whole
// map fits the window; the arrow keys and the wheel move a map larger than the window; the room under the
// pointer (or a click) shows its whole description at the bottom, else the player's room does.

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>

#include "frontends/window/ReadingFont.h"
#include "map/MapLayout.h"

namespace talework {

class WindowMap {
 public:
  // Opens the font at `fontPixels`; throws std::runtime_error when it cannot be opened.
  WindowMap(SDL_Renderer* renderer, int fontPixels);

  // The map to show, with the view moved to the player's room when it is new.
  void Show(std::shared_ptr<const MapLayout> layout);
  // Moves the view by `columns` and `rows` of cells (negative: left and up).
  void Move(int columns, int rows);
  // The pointer is at (x, y) in the renderer's pixels.
  void Point(int x, int y);
  // Whether a draw at `width` x `height` would show something else than the last one.
  bool Changed(int width, int height) const;
  // Draws the panel into the renderer's target, `width` x `height` pixels.
  void Draw(int width, int height);

 private:
  struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  // The sizes of the cells for the font's size.
  void Measure();
  // The font as large as the whole map can be shown at in `width` x `height`, up to the
  // size it was opened at; at its smallest, the map moves instead.
  void Fit(int width, int height);
  int X(int lattice) const;
  int Y(int lattice) const;
  Box BoxOf(const MapCell& cell) const;
  // Where the map's top-left corner stands in the window, for the view as moved.
  void Place(int width, int height);
  void DrawCell(const MapCell& cell);
  void DrawStubs(const MapCell& cell);
  void DrawLine(const MapConnection& connection);
  void DrawArrow(MapPoint from, MapPoint tip);
  void Fill(int x, int y, int width, int height, std::uint32_t rgb);
  // `text` (code page 437) at (x, y), its left edge (or with `centred`, its middle) there;
  // cut with ".." to `maxWidth` pixels when longer. Returns the width drawn.
  int Text(std::string_view text, int x, int y, std::uint32_t colour, std::uint32_t background, int maxWidth,
           bool centred = false);
  // The bottom lines: the description of the room pointed at, or of the player's room.
  void DrawCaption(int width, int height);

  SDL_Renderer* renderer_ = nullptr;
  ReadingFont font_;
  int largest_ = 0;
  std::shared_ptr<const MapLayout> layout_;
  int gutterX_ = 0;
  int gutterY_ = 0;
  int boxWidth_ = 0;
  int boxHeight_ = 0;
  int originX_ = 0;  // where lattice point 0, 0 stands in the window
  int originY_ = 0;
  int moveX_ = 0;  // the view as the player moved it, in pixels from where it began
  int moveY_ = 0;
  int pointed_ = 0;  // the room under the pointer; 0 for none
  // What was drawn last.
  const MapLayout* drawn_ = nullptr;
  int drawnWidth_ = 0;
  int drawnHeight_ = 0;
  int drawnMoveX_ = 0;
  int drawnMoveY_ = 0;
  int drawnPointed_ = 0;
};

}  // namespace talework
