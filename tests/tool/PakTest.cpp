#include "taletool/Pak.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "support/TestEngine.h"
#include "taletool/PictureTool.h"

namespace talework::tool {
namespace {

// The small file of the format's description: L = 30, palette 1, S 0, E 160, W 2, and the
// runs 131 255 (255 four times) and 3 1 2 3 4 (four literal bytes).
Bytes WorkedExample() {
  return {253, 0, 0, 0, 0, 23, 0, 30, 0, 0, 0, 1, 0, 0, 0, 0, 0, 160, 0, 2, 0, 0, 0, 131, 255, 3, 1, 2, 3, 4};
}

TEST(PakTest, DecodesEvenRowsThenOddRows) {
  const PakRead read = ReadPak(WorkedExample());
  ASSERT_EQ(read.error, "");
  EXPECT_TRUE(read.file.warnings.empty());
  const Decoded d = DecodePak(read.file);
  EXPECT_EQ(d.runs, 2);
  const std::pair<std::size_t, int> expected[] = {{0, 255},  {1, 255},  {80, 255}, {81, 255},
                                                  {8192, 1}, {8193, 2}, {8272, 3}, {8273, 4}};
  int nonZero = 0;
  for (std::uint8_t b : d.video) nonZero += b != 0;
  EXPECT_EQ(nonZero, 8);
  for (const auto& [offset, value] : expected) EXPECT_EQ(d.video[offset], value) << offset;
  Picture rect;
  ASSERT_TRUE(PictureRect(read.file.header, rect));
  EXPECT_EQ(std::tie(rect.x, rect.y, rect.width, rect.height), std::make_tuple(0, 0, 8, 4));
}

TEST(PakTest, DoublingDrawsEachPixelTwice) {
  Bytes file = WorkedExample();
  file[13] = 1;  // D
  file[23] = 0;  // a literal run of the one byte 27: pixels 0 1 2 3
  file[24] = 27;
  file[7] = 25;  // L and N shrink to the one run
  file[5] = 18;
  file.resize(25);
  const Decoded d = DecodePak(ReadPak(file).file);
  EXPECT_EQ(d.video[0], 5);
  EXPECT_EQ(d.video[1], 175);
}

TEST(PakTest, RunsAreTheShortestStream) {
  const struct {
    Bytes data;
    Bytes runs;
  } cases[] = {
      {{7}, {0, 7}},
      {{7, 7}, {129, 7}},
      {{1, 2, 3}, {2, 1, 2, 3}},
      {{1, 2, 2, 3}, {3, 1, 2, 2, 3}},          // a pair inside a literal costs nothing extra
      {{1, 5, 5, 5, 2}, {0, 1, 130, 5, 0, 2}},  // three alike are cheaper as a repeat
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeRuns(c.data), c.runs);
  const Bytes long200(200, 9);
  EXPECT_EQ(EncodeRuns(long200), (Bytes{255, 9, 199, 9}));
}

// The stream of every choice of runs tried at every place (fewest bytes, ties as in
// EncodeRuns), against which the encoder's one pass is checked.
Bytes RunsTryingEveryChoice(const Bytes& data) {
  const std::size_t n = data.size();
  std::vector<std::size_t> cost(n + 1, 0);
  std::vector<int> choice(n + 1, 0);
  for (std::size_t i = n; i-- > 0;) {
    cost[i] = SIZE_MAX;
    std::size_t same = 1;
    while (i + same < n && same < 128 && data[i + same] == data[i]) ++same;
    const auto take = [&](std::size_t bytes, std::size_t k, int run) {
      if (bytes + cost[i + k] >= cost[i]) return;
      cost[i] = bytes + cost[i + k];
      choice[i] = run;
    };
    for (std::size_t k = 1; k <= 128 && i + k <= n; ++k) take(1 + k, k, static_cast<int>(k));
    for (std::size_t k = same; k >= 1; --k) take(2, k, -static_cast<int>(k));
  }
  Bytes runs;
  for (std::size_t i = 0; i < n;) {
    const auto k = static_cast<std::size_t>(std::abs(choice[i]));
    runs.push_back(static_cast<std::uint8_t>(choice[i] < 0 ? 127 + k : k - 1));
    if (choice[i] < 0) runs.push_back(data[i]);
    if (choice[i] > 0)
      runs.insert(runs.end(), data.begin() + static_cast<long>(i), data.begin() + static_cast<long>(i + k));
    i += k;
  }
  return runs;
}

TEST(PakTest, RunsMatchEveryChoiceTried) {
  // Runs of every length, up to and beyond 128, mixed with noise of few or many values.
  std::mt19937 rng(17);
  for (int trial = 0; trial < 300; ++trial) {
    Bytes data;
    const auto values = static_cast<std::uint8_t>(1 + rng() % 4);
    const std::size_t size = rng() % 1500;
    while (data.size() < size) {
      const std::size_t run = rng() % 3 == 0 ? 1 + rng() % 300 : 1 + rng() % 4;
      const auto value = static_cast<std::uint8_t>(rng() % values);
      for (std::size_t k = 0; k < run && data.size() < size; ++k)
        data.push_back(rng() % 5 == 0 ? static_cast<std::uint8_t>(rng() % values) : value);
    }
    ASSERT_EQ(EncodeRuns(data), RunsTryingEveryChoice(data)) << "trial " << trial;
  }
}

Picture RandomPicture(unsigned seed, int width, int height, bool doubled) {
  std::mt19937 rng(seed);
  Picture p{0, 0, width, height, {}};
  int value = 0;
  for (int i = 0; i < width * height; i += doubled ? 2 : 1) {
    if (rng() % 40 == 0) value = static_cast<int>(rng() % 4);  // runs, with noise between
    for (int k = 0; k < (doubled ? 2 : 1); ++k) p.pixels.push_back(static_cast<std::uint8_t>(value));
  }
  return p;
}

TEST(PakTest, EncodedPicturesDecodeToTheSamePixels) {
  const struct {
    int x, y, width, height;
    bool doubled;
  } cases[] = {
      {0, 0, 320, 160, false}, {44, 18, 64, 30, false}, {0, 0, 320, 160, true}, {200, 100, 16, 100, true}};
  for (const auto& c : cases) {
    Picture picture = RandomPicture(static_cast<unsigned>(c.x + c.width), c.width, c.height, c.doubled);
    picture.x = c.x;
    picture.y = c.y;
    const PakWrite written = EncodePak(picture, 9, 1, c.doubled);
    ASSERT_EQ(written.error, "");
    const PakRead read = ReadPak(written.bytes);
    ASSERT_EQ(read.error, "");
    EXPECT_TRUE(read.file.warnings.empty());
    EXPECT_EQ(read.file.header.background, 9);
    Picture back;
    ASSERT_TRUE(PictureRect(read.file.header, back));
    EXPECT_EQ(std::tie(back.x, back.y, back.width, back.height), std::tie(c.x, c.y, c.width, c.height));
    const Decoded decoded = DecodePak(read.file);
    EXPECT_EQ(decoded.bytesDropped, 0);
    ReadVideo(decoded, back);
    EXPECT_EQ(back.pixels, picture.pixels);
  }
}

TEST(PakTest, PngToPakToPngGivesTheSamePixels) {
  const Picture picture = RandomPicture(3, 96, 40, false);
  RgbImage image{96, 40, {}};
  for (std::uint8_t value : picture.pixels)
    image.pixels.push_back(kColours[static_cast<std::size_t>(PixelColour(value, 1, 0))]);
  std::string png;
  ASSERT_EQ(EncodePng(image, png), "");
  RgbImage read;
  ASSERT_EQ(DecodePng(png, read), "");
  const ImageToPak pak = RgbToPak(read, 8, 20, false, std::nullopt, std::nullopt);
  ASSERT_EQ(pak.error, "");
  EXPECT_EQ(pak.palette, 0);
  EXPECT_EQ(pak.background, 1);
  const PakToImage back = PakToRgb(ReadPak(pak.bytes).file, std::nullopt, false);
  ASSERT_EQ(back.error, "");
  EXPECT_EQ(back.image.pixels, image.pixels);
  // In the other palette the same values show in its colours.
  const PakToImage other = PakToRgb(ReadPak(pak.bytes).file, 1, false);
  EXPECT_EQ(other.image.pixels[0], kColours[static_cast<std::size_t>(PixelColour(picture.pixels[0], 1, 1))]);
}

// --nearest: each colour becomes the nearest of the background and the palette's three;
// the palette and background not given are those that change the image least.
TEST(PakTest, NearestColoursOfTheChosenPalette) {
  // A drawing with a paint program's soft colours: near black, near green, near red, brown.
  const RgbImage soft{4, 2, {0x101010, 0x10B010, 0xB01008, 0xAA5500, 0x000000, 0x00AA00, 0x202020, 0x00AA00}};
  const struct {
    std::optional<int> palette, background;
    int wantPalette, wantBackground;
    std::vector<std::uint8_t> values;
    long changed;
  } cases[] = {
      {std::nullopt, std::nullopt, 0, 0, {0, 1, 2, 3, 0, 1, 0, 1}, 4},
      {1, std::nullopt, 1, 0, {0, 1, 0, 0, 0, 1, 0, 1}, 7},    // red and brown look nearest to black
      {1, 4, 1, 4, {0, 1, 0, 0, 0, 1, 0, 1}, 8},               // none is exactly the red background
      {std::nullopt, 15, 0, 15, {2, 1, 2, 3, 2, 1, 2, 1}, 5},  // no black: red is nearest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.wantPalette) + " on " + std::to_string(c.wantBackground));
    const ImageToPak pak = RgbToPak(soft, 0, 0, false, c.palette, c.background, true);
    ASSERT_EQ(pak.error, "");
    EXPECT_EQ(pak.palette, c.wantPalette);
    EXPECT_EQ(pak.background, c.wantBackground);
    EXPECT_EQ(pak.changedPixels, c.changed);
    const PakRead read = ReadPak(pak.bytes);
    Picture back{0, 0, 4, 2, {}};
    ReadVideo(DecodePak(read.file), back);
    EXPECT_EQ(back.pixels, c.values);
  }
  // An image already in the palette's colours is unchanged, and encoded as without --nearest.
  const RgbImage exact{4, 2, {0x000000, 0x00AA00, 0xAA0000, 0xAA5500, 0, 0, 0, 0}};
  const ImageToPak mapped = RgbToPak(exact, 0, 0, false, std::nullopt, std::nullopt, true);
  EXPECT_EQ(mapped.changedPixels, 0);
  EXPECT_EQ(mapped.bytes, RgbToPak(exact, 0, 0, false, std::nullopt, std::nullopt).bytes);
}

TEST(PakTest, RefusesWhatCannotBeAPicture) {
  const RgbImage red{8, 2, std::vector<std::uint32_t>(16, 0xAA0000)};
  const RgbImage odd{8, 2, {0xAA0000, 0x123456}};
  const RgbImage bothPalettes{4, 2, {0x00AA00, 0x00AAAA, 0x000000, 0xFFFFFF, 0, 0, 0, 0}};
  const RgbImage notDoubled{8, 2, {0xAA0000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  RgbImage noise{320, 200, {}};
  std::mt19937 rng(5);
  for (int i = 0; i < 320 * 200; ++i) noise.pixels.push_back(kColours[2 * (rng() % 4)]);
  const struct {
    const RgbImage& image;
    int x, y;
    bool doubled;
    std::string error;
  } cases[] = {
      {red, 2, 0, false, "X must be a multiple of 4"},
      {red, 0, 1, false, "Y even"},
      {red, 0, 199, false, "fit the 320 x 200 screen"},
      {RgbImage{6, 2, std::vector<std::uint32_t>(12, 0)}, 0, 0, false, "a multiple of 4"},
      {RgbImage{8, 3, std::vector<std::uint32_t>(24, 0)}, 0, 0, false, "the height a multiple of 2"},
      {odd, 0, 0, false, "has the colour 123456"},
      {bothPalettes, 0, 0, false, "are not a background and the colours of one palette"},
      {notDoubled, 0, 0, true, "pixels 0 and 1 of row 0 differ"},
      {noise, 0, 0, false, "more than the 10002 a picture buffer holds"},
  };
  for (const auto& c : cases) {
    const ImageToPak pak = RgbToPak(c.image, c.x, c.y, c.doubled, std::nullopt, std::nullopt);
    EXPECT_NE(pak.error.find(c.error), std::string::npos) << c.error << "\ngave: " << pak.error;
  }
  EXPECT_NE(ReadPak({1, 2, 3}).error, "");
  Bytes wrongMarker = WorkedExample();
  wrongMarker[0] = 254;
  EXPECT_EQ(ReadPak(wrongMarker).error, "no picture file: the first byte is 254, not 253");
  Bytes tooBig = WorkedExample();
  tooBig[5] = 0x13;  // N = 10003
  tooBig[6] = 0x27;
  EXPECT_NE(ReadPak(tooBig).error.find("more than the picture buffer holds"), std::string::npos);
}

TEST(PakTest, AMalformedHeaderDrawsNothingOutsideTheVideoBuffer) {
  Bytes file = WorkedExample();
  file[17] = 0xFF;  // E far beyond the screen
  file[18] = 0xFF;
  file[19] = 0;     // W 0
  file[15] = 0xF0;  // S near the end of the buffer
  file[16] = 0x3F;
  const PakRead read = ReadPak(file);
  ASSERT_EQ(read.error, "");
  Picture rect;
  EXPECT_FALSE(PictureRect(read.file.header, rect));
  EXPECT_NE(PakToRgb(read.file, std::nullopt, false).error.find("outside the screen"), std::string::npos);
  EXPECT_EQ(PakToRgb(read.file, std::nullopt, true).image.pixels.size(), 320u * 200u);
}

}  // namespace
}  // namespace talework::tool
