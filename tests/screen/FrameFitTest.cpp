#include "screen/FrameFit.h"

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
      // The default window: 3 x 3.6, within the least margin.
      {992, 752, 320, 200, WindowScaling::Aspect, {16, 16, 960, 720}},
      {960, 720, 320, 200, WindowScaling::Aspect, {21, 16, 917, 688}},
      {1920, 1080, 320, 200, WindowScaling::Aspect, {261, 16, 1397, 1048}},  // pillarboxed
      {800, 1000, 640, 200, WindowScaling::Aspect, {16, 212, 768, 576}},     // letterboxed
      {1632, 1232, 320, 200, WindowScaling::Integer, {16, 16, 1600, 1200}},  // 5 x 6: exactly 4:3
      {1700, 1300, 320, 200, WindowScaling::Integer, {50, 50, 1600, 1200}},
      // The margin comes out of what the whole multiples leave: 4 x 5 here, not 5 x 6.
      {1600, 1200, 320, 200, WindowScaling::Integer, {160, 100, 1280, 1000}},
      {1312, 1032, 640, 200, WindowScaling::Integer, {16, 16, 1280, 1000}},  // 2 x 5
      // The default window: 3 x 3, the largest whole multiple that fits (4:3 would need 3 x 4).
      {992, 752, 320, 200, WindowScaling::Integer, {16, 76, 960, 600}},
      {960, 720, 640, 200, WindowScaling::Integer, {160, 160, 640, 400}},  // 1 x 2
      // Not even 1 x 1 fits: the frame fills the room as it would in the aspect mode.
      {300, 100, 320, 200, WindowScaling::Integer, {104, 16, 91, 68}},
      // No room for the margin: none.
      {30, 30, 320, 200, WindowScaling::Aspect, {0, 3, 30, 23}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitFrame(c.outW, c.outH, c.frameW, c.frameH, c.scaling), c.expected)
        << c.outW << "x" << c.outH << " frame " << c.frameW << "x" << c.frameH;
  }
  EXPECT_EQ(FitFrame(0, 0, 320, 200, WindowScaling::Aspect), FrameRect{});
}

TEST(FrameFitTest, SharpScalingEnlargesByTheSmallestWholeMultiplesThatReachTheShownSize) {
  struct Case {
    int frameW, frameH, shownW, shownH;
    Prescale expected;
  };
  const Case cases[] = {
      {640, 200, 960, 720, {2, 4}},  // 80 columns in the default window: 1.5 x 3.6
      {320, 200, 960, 720, {3, 4}},  // 3 x 3.6
      {320, 200, 960, 600, {3, 3}},  // whole multiples: nothing left to smooth
      {640, 200, 480, 360, {1, 2}},  // below 1x across: every pixel column kept, smoothed
      {320, 200, 100, 75, {1, 1}},  {320, 200, 32000, 24000, {16, 16}},  // bounded
      {0, 200, 960, 720, {1, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SharpPrescale(c.frameW, c.frameH, FrameRect{0, 0, c.shownW, c.shownH}), c.expected)
        << c.frameW << "x" << c.frameH << " shown " << c.shownW << "x" << c.shownH;
  }
}

}  // namespace
}  // namespace talework
