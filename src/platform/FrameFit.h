#pragma once
// Where a screen frame goes in a window of any size: centred, in the 4:3 shape of the CRT
// the games were drawn for, either filling the window or at whole multiples of its pixels.

namespace talework {

enum class WindowScaling { Aspect, Integer };

struct FrameRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const FrameRect&) const = default;
};

// The rectangle of the window (outputWidth x outputHeight) that shows a frame of
// frameWidth x frameHeight pixels.
FrameRect FitFrame(int outputWidth, int outputHeight, int frameWidth, int frameHeight, WindowScaling scaling);

}  // namespace talework
