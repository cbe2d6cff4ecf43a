/*
 * Checks how the classic view turns the text grid and the graphics memory into terminal cells. The
 * small steps come first: mapping colours, numbering colour pairs, reducing a block of pixels to
 * one colour, and deciding whether a cell still shows its glyph. Whole frames follow, where these
 * steps meet centring, the caret and small terminals. In the picture tests the grid and the video
 * buffer are linked by a painter, so the order of writing text and drawing pixels decides which of
 * the two a cell shows.
 */
#include "frontends/TerminalView.h"

#include <gtest/gtest.h>

#include <set>

#include "screen/ScreenGrid.h"
#include "screen/TextPainter.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

// Sets the 2-bit pixel (x, y) of the graphics screen.
void SetPixel(VideoBuffer& video, int x, int y, int value) {
  // Even scan lines are in the first bank and odd ones in the second, with four pixels to a byte
  // and the leftmost in the top bits. Pixel (5, 3) is thus in the odd bank, one line and one byte
  // in, at shift 4.
  const int offset = (y % 2 == 0 ? 0 : VideoBuffer::kOddBank) + (y / 2) * VideoBuffer::kBytesPerLine + x / 4;
  const int shift = 6 - 2 * (x % 4);
  // The old two bits are cleared first; otherwise writing 1 over 3 would leave 3. The other three
  // pixels of the byte keep their values.
  video.Put(offset, static_cast<std::uint8_t>((video.At(offset) & ~(3 << shift)) | (value << shift)));
}

// Fills text row `row` of the picture area (eight scan lines) with pixel value `value`.
void FillRow(VideoBuffer& video, int row, int value) {
  for (int y = (row - 1) * 8; y < row * 8; ++y) {
    for (int x = 0; x < VideoBuffer::kWidth; ++x) SetPixel(video, x, y, value);
  }
}

// Red and blue trade places because their bits do: 3 (011) becomes 6 (110). With 16 colours the
// bright bit stays, so 9 becomes 12; with 8 it is dropped and 9 becomes 4.
TEST(TerminalViewTest, TerminalColoursSwapRedAndBlueAndFoldTheBrightOnesOnEightColours) {
  struct Case {
    int colour, colours, terminal;
  };
  for (const Case c : {Case{0, 8, 0}, Case{1, 8, 4}, Case{2, 8, 2}, Case{3, 8, 6}, Case{4, 8, 1},
                       Case{5, 8, 5}, Case{6, 8, 3}, Case{7, 8, 7}, Case{9, 8, 4}, Case{15, 8, 7},
                       Case{9, 16, 12}, Case{14, 16, 11}, Case{8, 16, 8}, Case{6, 16, 3}}) {
    EXPECT_EQ(TerminalColour(c.colour, c.colours), c.terminal) << c.colour << " of " << c.colours;
  }
}

TEST(TerminalViewTest, EveryColourPairHasItsOwnNumberWithinTheTerminalsPairs) {
  for (const int colours : {8, 16}) {
    std::set<int> pairs;
    for (int foreground = 0; foreground < colours; ++foreground) {
      for (int background = 0; background < colours; ++background) {
        // A colour on itself has no pair, which leaves 8 * 7 = 56 pairs for 8 colours and 16 * 15
        // = 240 for 16.
        if (foreground == background) continue;
        const int pair = ColourPair(foreground, background, colours);
        EXPECT_GE(pair, 1);
        EXPECT_LE(pair, colours * (colours - 1));
        pairs.insert(pair);
      }
    }
    // The set drops duplicates, so it only reaches the full count if no two combinations share a
    // number.
    EXPECT_EQ(pairs.size(), static_cast<std::size_t>(colours * (colours - 1)));
  }
}

// A block is 4 by 4 pixels, so four of one value are enough and three leave the background. Where
// two values qualify the larger count wins: five pixels of value 2 beat four of value 1. The
// result is still a screen colour, as blue is 1 here and not the terminal's 4.
TEST(TerminalViewTest, ABlockShowsAColourThatCoversAQuarterOfIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> pixels;  // (pixel index 0 to 15 in the block, value)
    int colour;                               // palette 1 on background 1 (blue)
  };
  const std::vector<Case> cases = {
      {"empty", {}, 1},
      {"one stray pixel", {{5, 3}}, 1},
      {"three pixels", {{0, 2}, {1, 2}, {2, 2}}, 1},
      {"a line one pixel wide", {{1, 3}, {5, 3}, {9, 3}, {13, 3}}, 7},
      {"the commoner of two colours",
       {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}},
       5},
  };
  for (const Case& c : cases) {
    VideoBuffer video;
    video.SetBackground(1);
    video.SetPalette(1);
    // Block column 1, row 2 starts at pixel (4, 8), so index 5 lands on (5, 9).
    for (const auto& [index, value] : c.pixels) SetPixel(video, 4 + index % 4, 8 + index / 4, value);
    EXPECT_EQ(BlockColour(video, 1, 2), c.colour) << c.what;
    EXPECT_EQ(BlockColour(video, 0, 0), 1) << c.what;  // a block beside it
  }
}

TEST(TerminalViewTest, ACellShowsItsGlyphUntilAPictureIsDrawnOverIt) {
  VideoBuffer video;
  EXPECT_FALSE(CellShowsGlyph(video, 3, 7, 'A'));
  PaintCell(video, 3, 7, 'A');
  EXPECT_TRUE(CellShowsGlyph(video, 3, 7, 'A'));
  EXPECT_FALSE(CellShowsGlyph(video, 3, 7, 'B'));
  // Row 3, column 7 covers x 48 to 55 and y 16 to 23. This is its last pixel, so a match has to
  // compare the whole cell.
  SetPixel(video, 6 * 8 + 7, 2 * 8 + 7, 1);  // one pixel of the cell's corner
  EXPECT_FALSE(CellShowsGlyph(video, 3, 7, 'A'));
}

TEST(TerminalViewTest, TheTextScreenIsCentredWithTheCaretAndItsGlyphs) {
  ScreenGrid grid(80);
  grid.SetCursor(1, 1);
  grid.Write("Hello");
  grid.SetCursor(24, 1);
  grid.Write("\x01 caf\x82");
  // The screen is centred with 10 columns to its left and 2 rows above. Grid cell (24, 8) counts
  // from 1, so the caret lands at 2 + 23 = 25 and 10 + 7 = 17.
  const TerminalFrame frame = ComposeFrame(grid, nullptr, TerminalLook{30, 100, 16, true}, GridCell{24, 8});
  ASSERT_EQ(frame.rows, 30);
  ASSERT_EQ(frame.columns, 100);
  EXPECT_EQ(frame.RowText(2).substr(0, 15), "          Hello");
  // The length is in UTF-8 bytes, not cells: three for the face, four for " caf" and two for the
  // last letter.
  EXPECT_EQ(frame.RowText(25).substr(10, 9), "\u263A caf\u00E9");
  EXPECT_EQ(frame.cursorRow, 25);
  EXPECT_EQ(frame.cursorColumn, 17);
  // Without UTF-8 the glyphs outside ASCII become question marks.
  const TerminalFrame ascii = ComposeFrame(grid, nullptr, TerminalLook{30, 100, 16, false}, std::nullopt);
  EXPECT_EQ(ascii.RowText(25).substr(10, 6), "? caf?");
  EXPECT_EQ(ascii.cursorRow, -1);
}

TEST(TerminalViewTest, ASmallTerminalKeepsTheBottomRowsAndAsksToBeEnlarged) {
  ScreenGrid grid(40);
  for (int row = 1; row <= 24; ++row) {
    grid.SetCursor(row, 1);
    grid.Write("row " + std::to_string(row));
  }
  // The note takes the top row, leaving nine for text rows 16 to 24. The caret's column 35 is
  // outside the 30 columns, so no cursor is shown.
  const TerminalFrame frame = ComposeFrame(grid, nullptr, TerminalLook{10, 30, 8, true}, GridCell{24, 35});
  EXPECT_EQ(frame.RowText(0).substr(0, 30), " enlarge the terminal to 40x24");
  EXPECT_EQ(frame.RowText(1).substr(0, 6), "row 16");
  EXPECT_EQ(frame.RowText(9).substr(0, 6), "row 24");
  EXPECT_EQ(frame.cursorRow, -1);  // beyond the right edge
  // 24 rows are enough: row 25 is never written.
  const TerminalFrame full = ComposeFrame(grid, nullptr, TerminalLook{24, 40, 8, true}, std::nullopt);
  EXPECT_EQ(full.RowText(0).substr(0, 6), "row 1 ");
  EXPECT_EQ(full.RowText(23).substr(0, 6), "row 24");
}

class PictureFrameTest : public ::testing::Test {
 protected:
  PictureFrameTest() {
    // From here on, writing to the grid also draws the glyphs into the video buffer, where a later
    // picture can cover them.
    grid_.SetPainter(&painter_);
    video_.SetBackground(0);
    video_.SetPalette(1);
  }
  TerminalFrame Compose(const TerminalLook& look) { return ComposeFrame(grid_, &video_, look, std::nullopt); }

  ScreenGrid grid_{40};
  VideoBuffer video_;
  TextPainter painter_{video_, grid_};
};

TEST_F(PictureFrameTest, ThePictureIsDrawnInHalfBlocksAboveTheTextWindow) {
  grid_.SetCursor(3, 1);
  grid_.Write("hidden by the picture");
  grid_.SetCursor(5, 1);
  grid_.Write("text over the picture");
  grid_.SetCursor(22, 1);
  grid_.Write("You are in a meadow.");
  // The picture is drawn after row 3's text and before row 5's.
  FillRow(video_, 1, 3);  // palette 1's light grey: terminal colour 7
  for (int y = 8; y < 12; ++y) {
    for (int x = 0; x < 320; ++x) SetPixel(video_, x, y, 1);  // the upper half of row 2 cyan
  }
  // Covers the glyphs of row 3 in the buffer, though the grid still holds the text. The frame must
  // follow the pixels here.
  FillRow(video_, 3, 2);
  grid_.SetCursor(5, 1);
  grid_.Write("text over the picture");

  const TerminalFrame frame = Compose(TerminalLook{25, 80, 8, true});
  EXPECT_EQ(frame.At(0, 0).glyph, U' ');  // one colour in both halves
  EXPECT_EQ(frame.At(0, 0).background, 7);
  // The two colours must differ even in a plain blank, since ColourPair numbers no pair of a
  // colour with itself.
  EXPECT_NE(frame.At(0, 0).foreground, 7);
  EXPECT_EQ(frame.At(1, 79), (TerminalCell{U'\u2580', 6, 0}));  // cyan over the black background
  EXPECT_EQ(frame.At(2, 40).background, 5);                     // magenta: row 3's text is hidden
  // The picture spans all 80 columns, but the 40-column text keeps one cell a character and starts
  // at column 20.
  EXPECT_EQ(frame.RowText(4).substr(20, 21), "text over the picture");
  EXPECT_EQ(frame.At(4, 20).foreground, kDefaultColour);
  EXPECT_EQ(frame.RowText(21).substr(0, 40), "                    You are in a meadow.");
}

TEST_F(PictureFrameTest, WithoutColoursUtf8OrRoomOnlyTheTextIsShown) {
  FillRow(video_, 1, 2);
  grid_.SetCursor(22, 1);
  grid_.Write("You are in a meadow.");
  for (const TerminalLook& look :
       {TerminalLook{25, 80, 0, true}, TerminalLook{25, 80, 8, false}, TerminalLook{25, 79, 16, true}}) {
    const TerminalFrame frame = Compose(look);
    const int left = (look.columns - 40) / 2;
    EXPECT_EQ(frame.At(0, left), TerminalCell{});
    EXPECT_EQ(frame.RowText(21).substr(static_cast<std::size_t>(left), 20), "You are in a meadow.");
  }
}

// Looking back covers the picture: every cell of its rows blank but for the rows' text,
// and the picture is back as it was with the live screen.
TEST_F(PictureFrameTest, APageLookedBackAtCoversThePictureAcrossItsWholeWidth) {
  FillRow(video_, 1, 2);
  ScreenOverlay overlay;
  overlay.page.assign(24, "");
  overlay.page[0] = "an old row";
  const TerminalFrame frame =
      ComposeFrame(grid_, &video_, TerminalLook{25, 80, 8, true}, std::nullopt, overlay);
  EXPECT_EQ(frame.RowText(0), std::string(20, ' ') + "an old row" + std::string(50, ' '));
  // Columns 0 and 79 are outside the 40 columns of text, so they would still show picture colours
  // if only the text's width were covered.
  for (const int x : {0, 19, 79}) EXPECT_EQ(frame.At(0, x), TerminalCell{}) << x;
  EXPECT_EQ(Compose(TerminalLook{25, 80, 8, true}).At(0, 0).glyph, U' ');
  // The glyph alone can't tell a coloured blank from an empty cell, so the whole cell is compared.
  EXPECT_NE(Compose(TerminalLook{25, 80, 8, true}).At(0, 0), TerminalCell{});
}

}  // namespace
}  // namespace talework
