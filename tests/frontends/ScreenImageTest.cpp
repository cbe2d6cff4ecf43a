#include "frontends/ScreenImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/ScreenOverlay.h"
#include "host/Png.h"
#include "screen/Font8x8.h"
#include "screen/TextPainter.h"
#include "screen/VideoBuffer.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

TEST(ScreenImageTest, ColoursOfBothPalettesAndTheBackground) {
  struct Case {
    int palette;
    std::uint32_t one, two, three;
  };
  for (const Case c : {Case{0, 0x00AA00, 0xAA0000, 0xAA5500}, Case{1, 0x00AAAA, 0xAA00AA, 0xAAAAAA}}) {
    VideoBuffer video;
    video.SetBackground(1);
    video.SetPalette(c.palette);
    video.Put(0, 0b00011011);  // pixels 0 1 2 3
    const RgbImage image = RenderVideo(video);
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    EXPECT_EQ(image.At(0, 0), 0x0000AAu);  // the background, colour 1
    EXPECT_EQ(image.At(1, 0), c.one);
    EXPECT_EQ(image.At(2, 0), c.two);
    EXPECT_EQ(image.At(3, 0), c.three);
    EXPECT_EQ(image.At(0, 1), 0x0000AAu);
  }
}

// The pixel values of one text cell, as eight rows of '#' (value 3) and '.' (value 0).
std::string Cell(const VideoBuffer& video, int row, int column) {
  std::string rows;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int pixel = video.Pixel((column - 1) * 8 + x, (row - 1) * 8 + y);
      rows += pixel == 3 ? '#' : pixel == 0 ? '.' : '?';
    }
    rows += '\n';
  }
  return rows;
}

TEST(TextPainterTest, CellsReplaceWhatIsUnderThemAndScrollMovesPixels) {
  test::TestEngine t;
  VideoBuffer& video = t.AttachVideo();
  t.SetColumns(40);
  ScreenGrid& grid = t.console().Grid();
  for (int offset = 0; offset < VideoBuffer::kBytes; ++offset) video.Put(offset, 0x55);  // all value 1
  std::string blank;
  for (int y = 0; y < 8; ++y) blank += "........\n";
  const std::string underscore = blank.substr(0, 63) + ".#######\n";
  grid.SetCursor(22, 40);
  grid.Write("_");
  EXPECT_EQ(Cell(video, 22, 40), underscore);
  grid.Write(" ");  // a blank wipes the cell at row 23, column 1
  EXPECT_EQ(Cell(video, 23, 1), blank);
  EXPECT_EQ(video.Pixel(8, 184), 1);  // the cell beside it keeps the picture

  grid.SetCursor(24, 1);
  grid.WriteLineEnd();  // scrolls rows 1 to 24, pixels and all
  EXPECT_EQ(Cell(video, 21, 40), underscore);
  EXPECT_EQ(Cell(video, 22, 1), blank);
  EXPECT_EQ(video.Pixel(0, 160), 1);  // the picture under row 22 moved up to row 21
  for (int y = 184; y < 192; ++y) EXPECT_EQ(video.Pixel(100, y), 0);
  EXPECT_EQ(video.Pixel(100, 195), 1);  // row 25 does not scroll
}

// A run of cells draws each cell's glyph over what was there (pixel value 3 on 0); cells off
// the 25 by 40 screen are left out, the picture under them kept.
TEST(ScreenImageTest, CellRunsDrawEachGlyphAndStopAtTheScreenEdges) {
  struct Case {
    int row, column;
    const char* text;
  };
  for (const Case c : {Case{3, 7, "Hello"}, Case{25, 38, "ABCDE"}, Case{1, -1, "xyZW"}, Case{0, 1, "no"},
                       Case{26, 1, "no"}, Case{2, 41, "no"}, Case{4, 1, ""}}) {
    VideoBuffer video;
    for (int offset = 0; offset < VideoBuffer::kBytes; ++offset) video.Put(offset, 0x55);  // pixel value 1
    PaintCells(video, c.row, c.column, c.text);
    std::vector<int> expected(320 * 200, 1);
    const std::string text = c.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int column = c.column + static_cast<int>(i);
      if (c.row < 1 || c.row > 25 || column < 1 || column > 40) continue;
      const Glyph8x8& glyph = kFont8x8[static_cast<std::uint8_t>(text[i])];
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          const bool on = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
          expected[static_cast<std::size_t>(((c.row - 1) * 8 + y) * 320 + (column - 1) * 8 + x)] = on ? 3 : 0;
        }
      }
    }
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x)
        ASSERT_EQ(video.Pixel(x, y), expected[static_cast<std::size_t>(y * 320 + x)])
            << c.text << " " << x << "," << y;
    }
  }
}

// The key wait's mark and row 25 keep the screen's own background (a blue sky shows no
// black box around the mark); a page looked back at is black, row 25 under it too.
TEST(ScreenImageTest, TheOverlaysMarksKeepTheScreensBackground) {
  constexpr std::uint32_t kBlue = 0x0000AA;
  RgbImage image{320, 200, {}};
  for (int i = 0; i < 320 * 200; ++i) image.rgb.insert(image.rgb.end(), {0x00, 0x00, 0xAA});
  ScreenOverlay overlay;
  overlay.texts = {OverlayText{24, 40, "\x1F", true}, OverlayText{25, 1, "hint", false},
                   OverlayText{1, 1, "notice", false}};
  PaintOverlay(image, overlay, 40, true);
  EXPECT_EQ(image.At(312, 184), kBlue);  // the mark's cell, beside its glyph
  EXPECT_EQ(image.At(7, 199), kBlue);    // row 25
  EXPECT_EQ(image.At(7, 7), 0U);         // the notice stands on black
  overlay.page.assign(24, "");
  PaintOverlay(image, overlay, 40, false);
  EXPECT_EQ(image.At(0, 0), 0U);
  EXPECT_EQ(image.At(319, 199), 0U);
}

TEST(ScreenImageTest, PngWrittenAndReadBack) {
  test::TempDir dir;
  VideoBuffer video;
  video.SetPalette(1);
  PaintCell(video, 21, 1, 'H');
  video.Put(0, 0xC0);  // top-left pixel value 3
  const std::string path = (dir.Path() / "shot.png").string();
  ASSERT_EQ(WritePng(path, RenderVideo(video)), "");
  const std::optional<RgbImage> back = ReadPng(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 320);
  EXPECT_EQ(back->height, 200);
  EXPECT_EQ(back->At(0, 0), 0xAAAAAAu);
  EXPECT_EQ(back->At(1, 0), 0x000000u);
  EXPECT_EQ(back->rgb, RenderVideo(video).rgb);

  ScreenGrid grid(80);
  grid.SetCursor(1, 80);
  grid.Write("\xDB");  // a full block in the last column
  const RgbImage text = RenderText(grid);
  EXPECT_EQ(text.width, 640);
  EXPECT_EQ(text.height, 200);
  EXPECT_EQ(text.At(639, 7), 0xAAAAAAu);
  EXPECT_EQ(text.At(631, 0), 0x000000u);

  EXPECT_NE(WritePng((dir.Path() / "no" / "such" / "dir.png").string(), text), "");
  EXPECT_FALSE(ReadPng((dir.Path() / "missing.png").string()));
}

}  // namespace
}  // namespace talework
