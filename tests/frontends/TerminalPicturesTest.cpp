// The pure parts of pictures in pixels in the terminal: reading the terminal's answers,
// choosing the protocol, placing the picture, scaling it, and the kitty protocol's bytes.

#include "frontends/TerminalPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontends/TerminalReadingView.h"
#include "frontends/TerminalView.h"
#include "screen/ScreenGrid.h"
#include "screen/TextPainter.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

TEST(TerminalAnswersTest, ReadsTheAnswersAndPassesOverWhatIsNoAnswer) {
  struct Case {
    std::string bytes;
    TerminalAnswers expected;
  };
  const std::vector<Case> cases = {
      // xterm -ti vt340: Sixel (4) among its attributes, the cell and the text area sizes.
      {"\x1b[6;20;10t\x1b[4;500;800t\x1b[?63;1;2;4;6;9;15;22c", {true, true, false, 10, 20, 800, 500}},
      // kitty: the graphics answer first; attributes without Sixel.
      {"\x1b_Gi=31;OK\x1b\\\x1b[?62;c", {true, false, true, 0, 0, 0, 0}},
      // A kitty error, and keys typed before the answers.
      {"look\r\x1b_Gi=31;ENOENT:no such file\x1b\\\x1b[?1;2c", {true, false, false, 0, 0, 0, 0}},
      // The first attribute is the terminal's class, not a feature (a VT132 says 4 there).
      {"\x1b[?4;6c", {true, false, false, 0, 0, 0, 0}},
      // Cut off, broken by another sequence, or the wrong shape: nothing taken.
      {"\x1b[?62;4", {}},
      {"\x1b[6;20\x1b[?62c", {true, false, false, 0, 0, 0, 0}},
      {"\x1b[6;20t\x1b[8;24;80t\x1b_Gi=31;OK", {}},
      {"\x1b[?6;20;10t", {}},
      // Numbers beyond reason stay numbers, and are refused later (CellPixelsOf).
      {"\x1b[6;99999999999999999999;10t", {false, false, false, 10, 1'000'000, 0, 0}},
      {"", {}},
      {"\x1b", {}},
  };
  for (const Case& c : cases) {
    const TerminalAnswers answers = ReadTerminalAnswers(c.bytes);
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(answers.attributes, c.expected.attributes);
    EXPECT_EQ(answers.sixel, c.expected.sixel);
    EXPECT_EQ(answers.kitty, c.expected.kitty);
    EXPECT_EQ(answers.cellWidth, c.expected.cellWidth);
    EXPECT_EQ(answers.cellHeight, c.expected.cellHeight);
    EXPECT_EQ(answers.areaWidth, c.expected.areaWidth);
    EXPECT_EQ(answers.areaHeight, c.expected.areaHeight);
  }
}

TEST(TerminalAnswersTest, AnAnswerThatComesLateIsToldFromKeys) {
  const struct {
    std::string bytes;
    std::size_t length;
  } cases[] = {
      {"\x1b[?62;4c", 8},
      {"\x1b[?62;4cno", 8},  // keys after it stay keys
      {"\x1b[6;20;10t", 10},
      {"\x1b_Gi=31;OK\x1b\\", 12},
      {"\x1b", kAnswerCut},  // Escape alone, or an answer's first byte
      {"\x1b[?62;", kAnswerCut},
      {"\x1b_Gi=31", kAnswerCut},
      {"\x1b[A", 0},  // a key's sequence, Alt with a letter, a typed letter
      {"\x1bx", 0},
      {"x", 0},
      {"", 0},
      {"\x1b[6;20t", 0},  // the wrong shape
      {"\x1b[?6x", 0},
      {"\x1b[?62\x1b[c", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalAnswerLength(c.bytes), c.length) << c.bytes.substr(1);
}

TEST(TerminalAnswersTest, TheProtocolFollowsTheChoiceTheAnswersAndTheHints) {
  const TerminalAnswers silent;
  TerminalAnswers sixel;
  sixel.attributes = sixel.sixel = true;
  TerminalAnswers kitty;
  kitty.attributes = kitty.kitty = kitty.sixel = true;
  TerminalAnswers plain;
  plain.attributes = true;
  const TerminalHints none{"xterm-256color", "", false, false};
  const TerminalHints kittyHint{"xterm-kitty", "", true, false};
  const TerminalHints footHint{"foot", "", false, false};
  const TerminalHints tmux{"tmux-256color", "", true, true};  // KITTY_WINDOW_ID from outside
  using P = PictureProtocol;
  using C = PicturesChoice;
  struct Case {
    C choice;
    const TerminalAnswers& answers;
    const TerminalHints& hints;
    bool sixelBuilt;
    P expected;
  };
  const std::vector<Case> cases = {
      {C::Blocks, kitty, kittyHint, true, P::Blocks},  // never asked
      {C::Auto, kitty, none, true, P::Kitty},          // kitty before Sixel
      {C::Auto, sixel, none, true, P::Sixel},
      {C::Auto, sixel, none, false, P::Blocks},  // no libsixel to encode with
      {C::Auto, plain, kittyHint, true, P::Blocks},
      {C::Auto, silent, kittyHint, true, P::Blocks},  // no answer: half blocks
      {C::Auto, sixel, tmux, true, P::Sixel},         // a tmux that draws Sixel itself says so
      {C::Auto, kitty, tmux, true, P::Sixel},         // tmux passes no kitty graphics on
      {C::Pixels, silent, kittyHint, true, P::Kitty},
      {C::Pixels, silent, footHint, true, P::Sixel},
      {C::Pixels, plain, none, true, P::Sixel},  // the player says the terminal can
      {C::Pixels, plain, none, false, P::Kitty},
      {C::Pixels, silent, footHint, false, P::Kitty},
      {C::Pixels, silent, tmux, true, P::Sixel},  // the hints are the outer terminal's
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(ChooseProtocol(c.choice, c.answers, c.hints, c.sixelBuilt), c.expected) << "case " << i;
  }
  EXPECT_EQ(HintedProtocol({"xterm", "WezTerm", false, false}), P::Kitty);
  EXPECT_EQ(HintedProtocol({"xterm-256color", "iTerm.app", false, false}), P::Sixel);
  EXPECT_EQ(HintedProtocol({"mlterm", "", false, false}), P::Sixel);
  EXPECT_EQ(HintedProtocol({"xterm-256color", "Apple_Terminal", false, false}), P::Blocks);
}

TEST(TerminalAnswersTest, TheCellSizeComesFromTheWindowTheAnswersOrADefault) {
  TerminalAnswers answers;
  answers.cellWidth = 9;
  answers.cellHeight = 18;
  answers.areaWidth = 880;
  answers.areaHeight = 480;
  EXPECT_EQ(CellPixelsOf(answers, 800, 500, 80, 25), (CellPixels{10, 20}));  // the window's pixels first
  EXPECT_EQ(CellPixelsOf(answers, 0, 0, 80, 24), (CellPixels{9, 18}));
  answers.cellWidth = 0;
  EXPECT_EQ(CellPixelsOf(answers, 0, 0, 80, 24), (CellPixels{11, 20}));
  EXPECT_EQ(CellPixelsOf(answers, 0, 0, 0, 0), (CellPixels{10, 20}));
  EXPECT_EQ(CellPixelsOf(TerminalAnswers{}, 80000, 500, 80, 25), (CellPixels{10, 20}));  // beyond reason
}

TEST(TerminalPicturesTest, ThePictureIsFiveToThreeAsLargeAsFitsAndCentred) {
  struct Case {
    int row, column;
    CellPixels cell;
    PicturePlacement expected;
  };
  const std::vector<Case> cases = {
      // Cells of 10 x 20: the height fills the 400 pixels less a Sixel band's rest, 660 x 396.
      {0, 0, {10, 20}, {0, 7, 66, 20, 660, 396, 0, 2}},
      // Cells of 8 x 8: a box of 640 x 160, 260 x 156 in it, 6 and 2 pixels into its first cell.
      {2, 5, {8, 8}, {2, 28, 33, 20, 260, 156, 6, 2}},
      {0, 0, {7, 15}, {0, 4, 71, 20, 500, 300, 2, 0}},
      // Tall cells: the width limits, 320 x 192 in a box 600 high.
      {0, 0, {4, 30}, {6, 0, 80, 6, 320, 192, 0, 24}},
      {0, 0, {1, 1}, {1, 25, 30, 18, 30, 18, 0, 0}},
  };
  for (const Case& c : cases) {
    const PicturePlacement placement = PlacePicture(c.row, c.column, c.cell);
    SCOPED_TRACE(std::to_string(c.cell.width) + "x" + std::to_string(c.cell.height));
    EXPECT_EQ(placement, c.expected) << placement.row << "," << placement.column << " " << placement.columns
                                     << "x" << placement.rows << " " << placement.width << "x"
                                     << placement.height << " +" << placement.offsetX << "+"
                                     << placement.offsetY;
    EXPECT_EQ(placement.height % 6, 0);
    EXPECT_EQ((placement.column - c.column) * c.cell.width + placement.offsetX,
              (80 * c.cell.width - placement.width) / 2);
  }
}

TEST(TerminalPicturesTest, ScalingMakesEveryAreaPixelASharpBlock) {
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(kAreaWidth * kAreaHeight));
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = static_cast<std::uint8_t>((i % 320 + i / 320) % 16);
  const std::vector<std::uint8_t> twice = ScaledColours(colours, 640, 320);
  ASSERT_EQ(twice.size(), 640U * 320U);
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(twice[static_cast<std::size_t>(y * 640 + x)],
                colours[static_cast<std::size_t>(y / 2 * 320 + x / 2)]);
    }
  }
  const std::vector<std::uint8_t> odd = ScaledColours(colours, 660, 396);
  EXPECT_EQ(odd[static_cast<std::size_t>(395 * 660 + 659)], colours.back());
  EXPECT_TRUE(ScaledColours(colours, 0, 10).empty());
  EXPECT_TRUE(ScaledColours({1, 2, 3}, 10, 10).empty());
}

TEST(TerminalPicturesTest, TheAreaIsTheScreensTopRowsInItsColours) {
  VideoBuffer video;
  video.SetBackground(1);
  video.SetPalette(0);
  video.Put(0, 0xC0);                                // pixel (0, 0) is value 3
  video.Put(VideoBuffer::kOddBank + 79 * 80, 0x03);  // pixel (3, 159)
  video.Put(VideoBuffer::kOddBank + 80 * 80, 0xFF);  // row 161: below the area
  const std::vector<std::uint8_t> colours = PictureAreaColours(video);
  ASSERT_EQ(colours.size(), static_cast<std::size_t>(kAreaWidth * kAreaHeight));
  EXPECT_EQ(colours[0], 6);
  EXPECT_EQ(colours[1], 1);
  EXPECT_EQ(colours[static_cast<std::size_t>(159 * 320 + 3)], 6);
  EXPECT_EQ(std::count(colours.begin(), colours.end(), 6), 2);
}

TEST(TerminalPicturesTest, OnlyAPictureAreaWithNoTextInItIsLeftToPixels) {
  const struct {
    int textRow;  // a row written after the picture was drawn; 0: none
    TerminalLook look;
    int row, column;  // where the frame says the picture area is; -1: none
  } cases[] = {
      {0, {25, 80, 16, true}, 0, 0},
      {22, {25, 80, 16, true}, 0, 0},   // the text window is below the picture
      {5, {25, 80, 16, true}, -1, -1},  // text in the picture area stays text, as in half blocks
      {0, {30, 90, 8, true}, 2, 5},
      {0, {25, 80, 0, true}, -1, -1},  // no colours: the text alone
      {0, {23, 80, 16, true}, -1, -1},
  };
  for (const auto& c : cases) {
    ScreenGrid grid(40);
    VideoBuffer video;
    TextPainter painter(video, grid);
    grid.SetPainter(&painter);
    grid.SetCursor(3, 1);
    grid.Write("hidden by the picture");
    video.Change([](std::span<std::uint8_t, VideoBuffer::kBytes> bytes) {
      std::fill(bytes.begin(), bytes.end(), 0x1B);
    });
    if (c.textRow != 0) {
      grid.SetCursor(c.textRow, 1);
      grid.Write("You are in a meadow.");
    }
    const TerminalFrame frame = ComposeFrame(grid, &video, c.look, std::nullopt);
    EXPECT_EQ(frame.pictureRow, c.row) << c.textRow << " " << c.look.rows << "x" << c.look.columns;
    EXPECT_EQ(frame.pictureColumn, c.column) << c.textRow << " " << c.look.rows << "x" << c.look.columns;
  }
  // The reading view's note on the top row of an 80x24 terminal: the picture keeps its half
  // blocks below it, which the note is drawn over.
  ScreenGrid grid(40);
  VideoBuffer video;
  video.Change([](std::span<std::uint8_t, VideoBuffer::kBytes> bytes) {
    std::fill(bytes.begin(), bytes.end(), 0x1B);
  });
  TerminalFrame frame = ComposeFrame(grid, &video, {24, 80, 16, true}, std::nullopt);
  ASSERT_EQ(frame.pictureRow, 0);
  PutReadingNote(frame, true);
  EXPECT_EQ(frame.pictureRow, -1);
  EXPECT_EQ(frame.RowText(0).substr(0, 14), " reading view:");
}

TEST(TerminalPicturesTest, Base64) {
  EXPECT_EQ(Base64(""), "");
  EXPECT_EQ(Base64("f"), "Zg==");
  EXPECT_EQ(Base64("fo"), "Zm8=");
  EXPECT_EQ(Base64("foo"), "Zm9v");
  EXPECT_EQ(Base64(std::string("\xff\x00\xfe\x01", 4)), "/wD+AQ==");
}

TEST(TerminalPicturesTest, KittyBytesReplaceTheImageInChunksOfAtMost4096) {
  const PicturePlacement placement{0, 7, 66, 20, 660, 396, 0, 2};
  const std::string png(7000, 'x');  // 9336 bytes of base64: three chunks
  const std::string bytes = KittyPictureBytes(png, placement);
  const std::string remove = KittyDeleteBytes();
  EXPECT_EQ(remove, "\x1b_Ga=d,d=I,q=2,i=28\x1b\\");
  ASSERT_EQ(bytes.substr(0, remove.size()), remove);
  std::vector<std::string> chunks;
  for (std::size_t at = remove.size(); at < bytes.size();) {
    ASSERT_EQ(bytes.substr(at, 3), "\x1b_G");
    const std::size_t end = bytes.find("\x1b\\", at);
    ASSERT_NE(end, std::string::npos);
    chunks.push_back(bytes.substr(at + 3, end - at - 3));
    at = end + 2;
  }
  ASSERT_EQ(chunks.size(), 3U);
  EXPECT_EQ(chunks[0].substr(0, chunks[0].find(';')),
            "a=T,f=24,s=320,v=160,o=z,q=2,C=1,i=28,c=66,r=20,X=0,Y=2,m=1");
  EXPECT_EQ(chunks[1].substr(0, 4), "m=1;");
  EXPECT_EQ(chunks[2].substr(0, 4), "m=0;");
  std::string data;
  for (const std::string& chunk : chunks) {
    const std::string payload = chunk.substr(chunk.find(';') + 1);
    EXPECT_LE(payload.size(), 4096U);
    data += payload;
  }
  EXPECT_EQ(data, Base64(png));
}

}  // namespace
}  // namespace talework
