#pragma once
// Where a screen frame goes in a window of any size: centred, in the 4:3 shape of the CRT
// the games were drawn for, either filling the window or at whole multiples of its pixels,
// with a margin so that its text never touches the window's edge; and how it is scaled
// there so that every pixel of the frame looks the same size.

namespace talework {

// The least margin around the frame (window pixels); whatever else the frame leaves of the
// window adds to it. A window too small for it has none.
inline constexpr int kLeastFrameMargin = 16;

enum class WindowScaling { Aspect, Integer };

struct FrameRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const FrameRect&) const = default;
};

// The rectangle of the window (outputWidth x outputHeight) that shows a frame of
// frameWidth x frameHeight pixels, kLeastFrameMargin inside the window's edges at least.
// WindowScaling::Aspect fills what is inside the margin; WindowScaling::Integer takes the
// largest whole multiple of the width that fits there and, with it, the whole multiple of
// the height that comes nearest to 4:3 and fits; where not even one of each fits, the frame
// fills it as with WindowScaling::Aspect.
FrameRect FitFrame(int outputWidth, int outputHeight, int frameWidth, int frameHeight, WindowScaling scaling);

// Sharp scaling: the frame is first enlarged by whole multiples with nearest neighbour,
// then smoothed (linear filtering) to the rectangle's size. Nearest neighbour alone at a
// size that is not a whole multiple draws strokes one or two pixels thick at random, and
// below 1x drops pixel columns; this way every frame pixel covers the same area and only
// its edges are soft. The multiples are the smallest that reach the rectangle's size on
// each axis, so the smoothing only shrinks, by less than half (and keeps every pixel).
struct Prescale {
  int x = 1;
  int y = 1;
  bool operator==(const Prescale&) const = default;
};
Prescale SharpPrescale(int frameWidth, int frameHeight, const FrameRect& shown);

}  // namespace talework
