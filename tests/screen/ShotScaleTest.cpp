/*
 * Tests that scaling gives each result pixel the mean colour of the area it covers. Frames are
 * built from a colour function, scaled, then read back with At. A whole multiple is compared at
 * every pixel, a split size at its first few columns, and unusable input by the width 0 it must
 * give.
 */
#include "screen/ShotScale.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace talework {
namespace {

RgbImage Filled(int width, int height, std::uint32_t (*colourAt)(int x, int y)) {
  RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t colour = colourAt(x, y);
      image.rgb.push_back(static_cast<std::uint8_t>(colour >> 16));
      image.rgb.push_back(static_cast<std::uint8_t>(colour >> 8));
      image.rgb.push_back(static_cast<std::uint8_t>(colour));
    }
  }
  return image;
}

std::uint32_t Pattern(int x, int y) {
  // The index moves on by 7 to the right and by 3 downwards, modulo 16, so pixels side by side or
  // one above the other take different table entries.
  return kStandardColours[static_cast<std::size_t>((x * 7 + y * 3) % 16)];
}

TEST(ShotScaleTest, TheGraphicsScreenBecomes4By3WithEveryPixelAWholeBlock) {
  const RgbImage frame = Filled(320, 200, Pattern);
  const RgbImage shot = FourByThreeShot(frame);
  ASSERT_EQ(shot.width, 1600);
  ASSERT_EQ(shot.height, 1200);
  EXPECT_EQ(shot.width * 3, shot.height * 4);
  // Counting the mismatches reports a bad scale as one failure instead of up to 1,920,000.
  int wrong = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) wrong += shot.At(x, y) == frame.At(x / 5, y / 6) ? 0 : 1;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(ShotScaleTest, ASizeThatIsNoWholeMultipleMixesOnlyTheSplitPixels) {
  // The text screen's columns, alternately white and black: 2.5 shot columns each.
  const RgbImage frame = Filled(640, 200, [](int x, int /*y*/) { return x % 2 == 0 ? 0xFFFFFFU : 0U; });
  const RgbImage shot = FourByThreeShot(frame);
  ASSERT_EQ(shot.width, 1600);
  EXPECT_EQ(shot.At(0, 0), 0xFFFFFFU);
  EXPECT_EQ(shot.At(1, 0), 0xFFFFFFU);
  EXPECT_EQ(shot.At(2, 0), 0x808080U);  // half of column 0, half of column 1
  EXPECT_EQ(shot.At(3, 0), 0U);
  EXPECT_EQ(shot.At(4, 1199), 0U);
  EXPECT_EQ(shot.At(5, 0), 0xFFFFFFU);
}

TEST(ShotScaleTest, AnEmptyOrShortImageOrSizeGivesAnEmptyImage) {
  EXPECT_EQ(ScaledByArea(RgbImage{}, 10, 10).width, 0);
  // Four by four pixels need 48 bytes, and this image holds three.
  EXPECT_EQ(ScaledByArea(RgbImage{4, 4, {1, 2, 3}}, 10, 10).width, 0);
  EXPECT_EQ(ScaledByArea(Filled(4, 4, Pattern), 0, 10).width, 0);
  const RgbImage down = ScaledByArea(Filled(4, 2, [](int, int) { return 0x102030U; }), 1, 1);
  EXPECT_EQ(down.At(0, 0), 0x102030U);  // a shrink is a mean too
}

}  // namespace
}  // namespace talework
