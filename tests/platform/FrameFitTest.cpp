/*
 * Checks where FitFrame places a frame in a window, for both scaling modes, by comparing whole
 * rectangles.
 */
#include "platform/FrameFit.h"

#include <gtest/gtest.h>

namespace talework {
namespace {

TEST(FrameFitTest, FramesTakeTheCrtShapeCentredInTheWindow) {
  struct Case {
    int outW, outH, frameW, frameH;
    WindowScaling scaling;
    FrameRect expected;
  };
  const Case cases[] = {
      {960, 720, 320, 200, WindowScaling::Aspect, {0, 0, 960, 720}},
      {1920, 1080, 320, 200, WindowScaling::Aspect, {240, 0, 1440, 1080}},  // pillarboxed
      {800, 1000, 640, 200, WindowScaling::Aspect, {0, 200, 800, 600}},     // letterboxed
      {1600, 1200, 320, 200, WindowScaling::Integer, {0, 0, 1600, 1200}},   // 5 x 6: exactly 4:3
      {1700, 1300, 320, 200, WindowScaling::Integer, {50, 50, 1600, 1200}},
      {300, 100, 320, 200, WindowScaling::Integer, {-10, -50, 320, 200}},  // never below one pixel
      {1280, 1000, 640, 200, WindowScaling::Integer, {0, 0, 1280, 1000}},  // 2 x 5
  };
  for (const Case& c : cases) {
    // Aspect example: a 1080-line window allows a width of 1080 * 4 / 3 = 1440, and (1920 - 1440)
    // / 2 = 240 is the left margin. A frame larger than the window is centred by the same sum, so
    // (300 - 320) / 2 gives -10.
    EXPECT_EQ(FitFrame(c.outW, c.outH, c.frameW, c.frameH, c.scaling), c.expected)
        << c.outW << "x" << c.outH << " frame " << c.frameW << "x" << c.frameH;
  }
  // A window with no area gives the empty rectangle.
  EXPECT_EQ(FitFrame(0, 0, 320, 200, WindowScaling::Aspect), FrameRect{});
}

}  // namespace
}  // namespace talework
