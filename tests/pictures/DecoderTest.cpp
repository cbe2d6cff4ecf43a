#include "pictures/Decoder.h"

#include <gtest/gtest.h>

#include <set>

#include "pictures/PictureBytes.h"
#include "platform/VideoBuffer.h"

namespace talework {
namespace {

using test::Block;
using test::BlockHeader;
using test::Words;

// Offsets of the video buffer that hold a non-zero byte.
std::set<int> Written(const VideoBuffer& video) {
  std::set<int> offsets;
  for (int i = 0; i < VideoBuffer::kBytes; ++i) {
    if (video.At(i) != 0) offsets.insert(i);
  }
  return offsets;
}

// The picture's rectangle, listed row by row in both banks.
std::set<int> Rectangle(int start, int limit, int width) {
  std::set<int> offsets;
  for (int bank : {0, 8192}) {
    for (int row = start; row < limit; row += 80) {
      for (int c = 0; c < width; ++c) offsets.insert(bank + row + c);
    }
  }
  return offsets;
}

TEST(DecoderTest, WorkedExampleByteForByte) {
  VideoBuffer video;
  video.SetBackground(9);
  video.SetPalette(0);
  const auto block =
      Block({.length = 30, .background = 0, .palette = 1, .start = 0, .limit = 160, .width = 2},
            {131, 255, 3, 1, 2, 3, 4});
  ASSERT_EQ(block.size(), 23u);
  DecodePicture(Words(block), video);
  EXPECT_EQ(video.Background(), 0);
  EXPECT_EQ(video.Palette(), 1);
  const std::set<int> expected = {0, 1, 80, 81, 8192, 8193, 8272, 8273};
  EXPECT_EQ(Written(video), expected);
  EXPECT_EQ(video.At(0), 255);
  EXPECT_EQ(video.At(81), 255);
  EXPECT_EQ(video.At(8192), 1);
  EXPECT_EQ(video.At(8193), 2);
  EXPECT_EQ(video.At(8272), 3);
  EXPECT_EQ(video.At(8273), 4);
}

TEST(DecoderTest, DoublingWidensEachPixel) {
  VideoBuffer video;
  DecodePicture(Words(Block({.doubled = 1, .width = 2}, {0, 27})), video);
  EXPECT_EQ(video.At(0), 5);    // pixels 0 0 1 1
  EXPECT_EQ(video.At(1), 175);  // pixels 2 2 3 3
  EXPECT_EQ(Written(video).size(), 2u);
}

TEST(DecoderTest, FullPictureFillsScanLinesZeroTo159EvenThenOdd) {
  // 160 rows of 80 bytes, row i (in file order) all i + 1.
  std::vector<int> runs;
  for (int row = 0; row < 160; ++row) {
    runs.push_back(128 + 79);
    runs.push_back(row + 1);
  }
  VideoBuffer video;
  DecodePicture(Words(Block({.start = 0, .limit = 6400, .width = 80}, runs)), video);
  for (int line = 0; line < 200; ++line) {
    const int offset = (line % 2) * 8192 + (line / 2) * 80;
    const int expected = line >= 160 ? 0 : (line % 2 == 0 ? line / 2 + 1 : 80 + line / 2 + 1);
    for (int x = 0; x < 80; ++x) ASSERT_EQ(video.At(offset + x), expected) << "line " << line << " x " << x;
  }
}

TEST(DecoderTest, RunLengthsAtTheirLimits) {
  struct Case {
    int header;
    int drawn;
  };
  for (const Case c : {Case{0, 1}, Case{127, 128}, Case{128, 1}, Case{255, 128}}) {
    std::vector<int> runs = {c.header};
    const int data = c.header < 128 ? c.header + 1 : 1;
    for (int i = 0; i < data; ++i) runs.push_back(0x55);
    runs.push_back(0);  // a following literal run of one 0xAA byte shows where the run ended
    runs.push_back(0xAA);
    VideoBuffer video;
    DecodePicture(Words(Block({.limit = 8000, .width = 80}, runs)), video);
    for (int i = 0; i < c.drawn; ++i) ASSERT_EQ(video.At(i), 0x55) << c.header << " at " << i;
    EXPECT_EQ(video.At(c.drawn), 0xAA) << c.header;
    EXPECT_EQ(Written(video).size(), static_cast<std::size_t>(c.drawn + 1)) << c.header;
  }
}

TEST(DecoderTest, ShortBlockOnlySetsTheColours) {
  VideoBuffer video;
  DecodePicture(Words(Block({.length = 24, .background = 4, .palette = 0}, {131, 255})), video);
  EXPECT_EQ(video.Background(), 4);
  EXPECT_EQ(video.Palette(), 0);
  EXPECT_TRUE(Written(video).empty());
}

// Malformed blocks: whatever the header and the runs say, nothing is written outside the
// picture's rectangle (and so outside the video buffer).
TEST(DecoderTest, MalformedBlocksAreCutOff) {
  struct Case {
    const char* what;
    BlockHeader header;
    std::vector<int> runs;
    std::size_t drawn;
  };
  const std::vector<int> many = {128 + 127, 7, 128 + 127, 7};  // 256 bytes for a rectangle of 8
  const std::vector<Case> cases = {
      {"more data than rows", {.width = 2}, many, 8},
      {"a literal run past the end of the block", {.length = 26, .width = 4}, {5, 1, 2, 3, 4, 5, 6}, 2},
      {"doubling with an odd width", {.doubled = 1, .limit = 80, .width = 3}, {1, 0xFF, 0xFF}, 3},
      {"a width beyond a line", {.start = 40, .limit = 200, .width = 300}, {128 + 127, 9, 128 + 127, 9}, 0},
      {"a start beyond the bank",
       {.start = 8180, .limit = 8300, .width = 80},
       {128 + 127, 9, 128 + 127, 9},
       0},
      {"a start beyond the video buffer", {.start = 60000, .limit = 65535, .width = 80}, {128 + 127, 9}, 0},
      {"a width of 0", {.limit = 6400, .width = 0}, {128 + 127, 9}, 0},
      {"a length value beyond the buffer", {.length = 65535, .limit = 6400, .width = 80}, {128 + 127, 9}, 0},
  };
  for (const Case& c : cases) {
    VideoBuffer video;
    DecodePicture(Words(Block(c.header, c.runs)), video);
    const std::set<int> written = Written(video);
    const std::set<int> rectangle = Rectangle(c.header.start, c.header.limit, std::min(c.header.width, 80));
    for (int offset : written) EXPECT_TRUE(rectangle.count(offset)) << c.what << ": " << offset;
    if (c.drawn != 0) {
      EXPECT_EQ(written.size(), c.drawn) << c.what;
    }
  }
}

}  // namespace
}  // namespace talework
