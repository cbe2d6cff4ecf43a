/*
 * Works out where a frame is shown in a window and how far to enlarge it before smoothing.
 * FitFrame takes off the margin, picks a size by whole multiples or by the 4:3 shape, and centres
 * it. SharpPrescale then takes that rectangle and derives the whole factors for each axis.
 */
#include "screen/FrameFit.h"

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
  // Both axes must have room, or the margin is dropped on both; the inner size therefore stays at
  // least 1.
  const bool roomForMargin = outputWidth > 2 * kLeastFrameMargin && outputHeight > 2 * kLeastFrameMargin;
  const int margin = roomForMargin ? kLeastFrameMargin : 0;
  const int innerWidth = outputWidth - 2 * margin;
  const int innerHeight = outputHeight - 2 * margin;
  double width = 0;
  double height = 0;
  const int wholeX = innerWidth / frameWidth;
  const int wholeY = innerHeight / frameHeight;
  if (scaling == WindowScaling::Integer && wholeX >= 1 && wholeY >= 1) {
    // Window rows per frame row for each window column per frame column, at 4:3. A 320x200 frame
    // gives 240 / 200 = 1.2, so a horizontal factor of 3 asks for 3.6, rounded to 4, unless fewer
    // rows fit.
    const double yPerX = (frameWidth / kCrtAspect) / frameHeight;
    width = frameWidth * wholeX;
    height = frameHeight * std::min(VerticalFactor(wholeX, yPerX), wholeY);
  } else {
    width = innerWidth;
    height = width / kCrtAspect;
    // Too tall at full width, so the height sets the size instead.
    if (height > innerHeight) {
      height = innerHeight;
      width = height * kCrtAspect;
    }
  }
  const int w = std::min(innerWidth, static_cast<int>(std::lround(width)));
  const int h = std::min(innerHeight, static_cast<int>(std::lround(height)));
  return FrameRect{(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

Prescale SharpPrescale(int frameWidth, int frameHeight, const FrameRect& shown) {
  // Bounded, so that a huge window cannot ask for a huge intermediate image.
  static constexpr int kMaxFactor = 16;
  const auto factor = [](int frame, int target) {
    if (frame <= 0 || target <= frame) return 1;
    // Division rounded up: a frame 320 wide shown at 968 gets factor 4, and the smoothing shrinks
    // 1280 to 968.
    return std::min(kMaxFactor, (target + frame - 1) / frame);
  };
  return Prescale{factor(frameWidth, shown.width), factor(frameHeight, shown.height)};
}

}  // namespace talework
