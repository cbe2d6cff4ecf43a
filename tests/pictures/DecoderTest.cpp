#include "pictures/Decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>

#include "pictures/PictureBytes.h"
#include "screen/VideoBuffer.h"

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

// The offsets first to last.
std::set<int> Range(int first, int last) {
  std::set<int> offsets;
  for (int i = first; i <= last; ++i) offsets.insert(i);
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

// A doubled row of odd width: each data byte counts two off the row, so the row of width 3
// takes two data bytes (four video bytes) and the next row starts 80 - 3 further on.
TEST(DecoderTest, DoubledOddWidthDrawsEveryByteThePutStepGives) {
  VideoBuffer video;
  DecodePicture(
      Words(Block(
          {.length = 30, .background = 0, .palette = 1, .doubled = 1, .start = 0, .limit = 240, .width = 3},
          {5, 255, 85, 170, 27, 108, 228})),
      video);
  std::array<std::uint8_t, VideoBuffer::kBytes> expected{};
  const std::vector<std::pair<int, std::vector<std::uint8_t>>> rows = {
      {0, {255, 255, 85, 85}}, {81, {170, 170, 5, 175}}, {162, {90, 240, 250, 80}}};
  for (const auto& [offset, bytes] : rows) {
    for (std::size_t i = 0; i < bytes.size(); ++i) expected[static_cast<std::size_t>(offset) + i] = bytes[i];
  }
  for (int i = 0; i < VideoBuffer::kBytes; ++i)
    ASSERT_EQ(video.At(i), expected[static_cast<std::size_t>(i)]) << i;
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

// A run is drawn a row at a time: the bytes that do not fit in the row go on at the start of
// the next, in order, plain and doubled, and from the last even row on to the odd bank.
TEST(DecoderTest, RunsGoOnAcrossRowsAndBanks) {
  struct Case {
    const char* what;
    BlockHeader header;
    std::vector<std::pair<int, int>> bytes;  // offset, byte
  };
  const std::vector<int> literal = {6, 1, 2, 3, 4, 5, 6, 7};
  const std::vector<Case> cases = {
      {"plain", {.limit = 400, .width = 3}, {{0, 1}, {1, 2}, {2, 3}, {80, 4}, {81, 5}, {82, 6}, {160, 7}}},
      {"doubled",
       {.doubled = 1, .limit = 400, .width = 4},
       {{0, 0x00},
        {1, 0x05},
        {2, 0x00},
        {3, 0x0A},
        {80, 0x00},
        {81, 0x0F},
        {82, 0x00},
        {83, 0x50},
        {160, 0x00},
        {161, 0x55},
        {162, 0x00},
        {163, 0x5A},
        {240, 0x00},
        {241, 0x5F}}},
      {"into the odd bank",
       {.limit = 100, .width = 3},
       {{0, 1}, {1, 2}, {2, 3}, {80, 4}, {81, 5}, {82, 6}, {8192, 7}}},
  };
  for (const Case& c : cases) {
    VideoBuffer video;
    DecodePicture(Words(Block(c.header, literal)), video);
    std::set<int> expected;
    for (const auto& [offset, byte] : c.bytes) {
      if (byte != 0) expected.insert(offset);
      EXPECT_EQ(video.At(offset), byte) << c.what << " at " << offset;
    }
    EXPECT_EQ(Written(video), expected) << c.what;
  }
}

TEST(DecoderTest, ShortBlockOnlySetsTheColours) {
  VideoBuffer video;
  DecodePicture(Words(Block({.length = 24, .background = 4, .palette = 0}, {131, 255})), video);
  EXPECT_EQ(video.Background(), 4);
  EXPECT_EQ(video.Palette(), 0);
  EXPECT_TRUE(Written(video).empty());
}

// Malformed blocks: the put step is followed wherever it leads inside the video buffer;
// writes outside it are dropped, and once both banks are full nothing more is drawn.
TEST(DecoderTest, MalformedBlocksDrawWhereThePutStepLeadsInsideTheBuffer) {
  struct Case {
    const char* what;
    BlockHeader header;
    std::vector<int> runs;
    std::set<int> written;  // empty: only the count below is checked
    std::size_t count;
  };
  const std::vector<int> many = {128 + 127, 7, 128 + 127, 7};  // 256 bytes for a rectangle of 8
  const std::vector<int> nines = {128 + 127, 9, 128 + 127, 9};
  const std::vector<Case> cases = {
      {"more data than rows", {.width = 2}, many, {0, 1, 80, 81, 8192, 8193, 8272, 8273}, 8},
      {"a literal run past the end of the block",
       {.length = 26, .width = 4},
       {5, 1, 2, 3, 4, 5, 6},
       {0, 1},
       2},
      {"doubling with an odd width",
       {.doubled = 1, .limit = 80, .width = 3},
       {1, 0xFF, 0xFF},
       Range(0, 3),
       4},
      {"a width beyond a line", {.start = 40, .limit = 200, .width = 300}, nines, Range(40, 295), 256},
      {"a start beyond the bank", {.start = 8180, .limit = 8300, .width = 80}, nines, Range(8180, 8435), 256},
      {"a start beyond the video buffer", {.start = 60000, .limit = 65535, .width = 80}, nines, {}, 0},
      {"a start at the end of the video buffer",
       {.start = 16380, .limit = 16400, .width = 80},
       nines,
       Range(16380, 16383),
       4},
      // Every byte starts a row of its own, 81 bytes after the last: 79 in the even bank, 49 odd.
      {"a width of 0", {.limit = 6400, .width = 0}, {128 + 127, 9}, {}, 128},
      {"a length value beyond the buffer",
       {.length = 65535, .limit = 6400, .width = 80},
       {128 + 127, 9},
       Range(0, 127),
       128},
  };
  for (const Case& c : cases) {
    VideoBuffer video;
    DecodePicture(Words(Block(c.header, c.runs)), video);
    const std::set<int> written = Written(video);
    if (!c.written.empty()) {
      EXPECT_EQ(written, c.written) << c.what;
    }
    EXPECT_EQ(written.size(), c.count) << c.what;
  }
}

}  // namespace
}  // namespace talework
