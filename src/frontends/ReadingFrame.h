#pragma once
// Where the reading view puts things in a window of any size, as pure arithmetic: the
// picture area of 40-column play (scan lines 0 to 159, shown in the 4:3 shape of the CRT,
// so 5:3 for its 320x160 pixels) above the pane of text, or beside it where the window is
// much wider than tall; the pane's text column with a margin, no wider than reads well; its
// scroll bar; and whether the picture area is to be shown at all.

#include <cstddef>

namespace talework {

struct Screen;

struct PaneRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PaneRect&) const = default;
  bool Empty() const { return width <= 0 || height <= 0; }
  // Whether `inner` lies wholly inside this rectangle (an empty one anywhere).
  bool Holds(const PaneRect& inner) const;
};

struct ReadingFrame {
  PaneRect picture;      // empty without a picture
  PaneRect pane;         // the pane's background
  PaneRect text;         // the text column, inside the pane's margins
  PaneRect scrollBar;    // the scroll bar's track, in the pane's right margin
  std::size_t rows = 0;  // whole text rows of `lineHeight` in the text column
};

// The picture area's shape: 320x160 pixels, each 5:6 as on the CRT.
inline constexpr int kPictureAspectWidth = 5;
inline constexpr int kPictureAspectHeight = 3;

// The frame for a window of `width` x `height` pixels, with the picture area when
// `picture`, for text of `lineHeight` pixels a row. Everything lies inside the window.
ReadingFrame LayOutReadingFrame(int width, int height, bool picture, int lineHeight);

// Whether the reading view shows the picture area: in 40-column play with graphics, while
// the pictures are on. The screen says so only by what it shows: the text is drawn over the
// graphics screen cell by cell, each written cell whole (a blank as nothing), so a pixel
// in a blank cell of rows 1 to 20 is a picture's. With pictures off (`Z`), or in a dark room,
// the area holds the text alone and is not shown.
bool PictureAreaShown(const Screen& screen);

// The font sizes the reading view offers (pixels): the default, and a step up or down
// from `size` (`steps` negative: smaller), within the smallest and largest.
inline constexpr int kDefaultFontPixels = 20;
int StepFontSize(int size, int steps);
int SmallestFontSize();
int LargestFontSize();

}  // namespace talework
