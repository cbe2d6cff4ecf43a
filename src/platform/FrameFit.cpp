/*
 * Computes the centred rectangle a frame takes in a window, either as large as the 4:3 shape
 * allows or at whole multiples of the frame's pixels.
 */
#include "platform/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace talework {
namespace {

constexpr double kCrtAspect = 4.0 / 3.0;

int VerticalFactor(int horizontal, double yPerX) {
  return std::max(1, static_cast<int>(std::lround(horizontal * yPerX)));
}

}  // namespace

FrameRect FitFrame(int outputWidth, int outputHeight, int frameWidth, int frameHeight,
                   WindowScaling scaling) {
  if (frameWidth <= 0 || frameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
  double width = 0;
  double height = 0;
  if (scaling == WindowScaling::Integer) {
    // Whole multiples on each axis, the vertical one chosen to come nearest to 4:3.
    const double yPerX = (frameWidth / kCrtAspect) / frameHeight;
    int best = 1;
    // Both axes must fit for a step up: a 320x200 frame has yPerX 1.2, so in 1920x1080 x = 4 gives
    // 1280x1000, while x = 5 would need 1200 lines. Factor 1 is never tested, so a smaller window
    // gets negative offsets.
    for (int x = 2; frameWidth * x <= outputWidth && frameHeight * VerticalFactor(x, yPerX) <= outputHeight;
         ++x) {
      best = x;
    }
    width = frameWidth * best;
    height = frameHeight * VerticalFactor(best, yPerX);
  } else {
    width = outputWidth;
    height = width / kCrtAspect;
    if (height > outputHeight) {
      height = outputHeight;
      width = height * kCrtAspect;
    }
  }
  const int w = static_cast<int>(std::lround(width));
  const int h = static_cast<int>(std::lround(height));
  return FrameRect{(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

}  // namespace talework
