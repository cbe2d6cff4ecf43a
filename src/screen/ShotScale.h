#pragma once
// The screen as a screenshot shows it: in the 4:3 shape of the CRT the games were drawn for,
// at one size for every screen, as the player sees it in a window rather than pixel for
// pixel. The 320x200 graphics screen comes out with every pixel 5 by 6, exactly; the
// 640x200 text screen with every pixel 2.5 by 6, a pixel split between two columns shown
// as their mix.

#include "screen/RgbImage.h"

namespace talework {

inline constexpr int kShotWidth = 1600;
inline constexpr int kShotHeight = 1200;

// `image` scaled to `width` x `height` by area: each new pixel is the mean of the part of
// the image it covers, so that a whole multiple is a plain enlargement (every pixel copied
// into a block) and any other size is as sharp as it can be. An empty image, or a size
// below one pixel, gives an empty image.
RgbImage ScaledByArea(const RgbImage& image, int width, int height);

// `frame` (the screen, pixel for pixel) as a screenshot shows it: kShotWidth x kShotHeight.
RgbImage FourByThreeShot(const RgbImage& frame);

}  // namespace talework
