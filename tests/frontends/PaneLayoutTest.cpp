/*
 * Checks how stream paragraphs become pane lines, and how a reading window is divided, coloured
 * and sized. The layout tests share one path: a measure is set, Update takes the finished
 * paragraphs, the open one and perhaps an input line, and the resulting lines are read back by
 * index. A fixed-width Measure stands in for real glyphs, so the expected breaks and caret places
 * can be worked out by hand. The frame tests call free functions instead, apart from the last,
 * which draws into a real grid and video buffer to see when the picture area counts as shown.
 */
#include "frontends/PaneLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/Frontend.h"
#include "frontends/ReadingFrame.h"
#include "frontends/ReadingTheme.h"
#include "screen/ScreenGrid.h"
#include "screen/TextPainter.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

// Ten pixels a character of the game's text, twelve of the player's: widths that add up,
// as the window's glyph advances do.
int Measure(std::string_view text, PaneStyle style) {
  // Widths count bytes, so a control byte takes ten pixels like a letter. The two styles differ so
  // that a run measured in the wrong style gives a wrong sum.
  return static_cast<int>(text.size()) * (style == PaneStyle::Typed ? 12 : 10);
}

StreamParagraph Paragraph(std::uint64_t number, std::string text, std::string typed = "") {
  StreamParagraph paragraph;
  paragraph.number = number;
  paragraph.text = std::move(text);
  // This must come before the next line, which moves typed away. An empty string therefore means
  // that there is no typed line at all.
  paragraph.hasTyped = !typed.empty();
  paragraph.typed = std::move(typed);
  return paragraph;
}

StreamParagraph Separator(std::uint64_t number) {
  StreamParagraph paragraph = Paragraph(number, "");
  paragraph.kind = StreamParagraph::Kind::Separator;
  return paragraph;
}

std::string LineText(const PaneLine& line) {
  std::string text;
  for (const PaneRun& run : line.runs) text += run.text;
  return text;
}

// Each run is measured in its own style, since a line can mix game text and typed text.
int LineWidth(const PaneLine& line) {
  int width = 0;
  for (const PaneRun& run : line.runs) width += Measure(run.text, run.style);
  return width;
}

std::vector<std::string> Wrapped(const StreamParagraph& paragraph, int width) {
  PaneLayout layout;
  layout.SetMeasure(width, 1, Measure);
  // The open paragraph takes the next number and is empty, so it adds no line and the result holds
  // the lines of the given paragraph alone.
  layout.Update({paragraph}, Paragraph(paragraph.number + 1, ""), std::nullopt);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < layout.Size(); ++i) {
    // Below twelve pixels a single typed character is already too wide, yet a line must hold at
    // least one character to make progress. The width limit is not checked there.
    if (width >= 12) {
      EXPECT_LE(LineWidth(layout.Line(i)), width) << LineText(layout.Line(i));
    }
    lines.push_back(LineText(layout.Line(i)));
  }
  return lines;
}

TEST(PaneLayoutTest, WrapsParagraphsAtBlanksAndBreaksWordsWiderThanTheLine) {
  const std::string longWord(255, 'W');
  struct Case {
    const char* what;
    StreamParagraph paragraph;
    int width;
    std::vector<std::string> lines;
  };
  // With ten pixels a character, "The quick" is 90 wide and "brown" would make it 150, so a width
  // of 100 breaks there. The 255 letters split into 100, 100 and 55. The 19-character prompt takes
  // 190 of 200 pixels, so the typed words move down whole, at 9 * 12 = 108.
  const std::vector<Case> cases = {
      {"at blanks", Paragraph(0, "The quick brown fox jumps"), 100, {"The quick", "brown fox", "jumps"}},
      {"blanks at a break dropped", Paragraph(0, "aaaa      bbbb"), 60, {"aaaa", "bbbb"}},
      {"leading blanks kept", Paragraph(0, "   Indented"), 200, {"   Indented"}},
      {"an empty paragraph is an empty line", Paragraph(0, ""), 100, {""}},
      {"control bytes are characters",
       Paragraph(0, "\x01\x02\x1b[2J\x07 ok"),
       30,
       {"\x01\x02\x1b", "[2J", "\x07", "ok"}},
      {"a word wider than the line",
       Paragraph(0, "x " + longWord),
       1000,
       {"x", longWord.substr(0, 100), longWord.substr(100, 100), longWord.substr(200)}},
      {"the typed line measured as typed",
       Paragraph(0, "Pip, I WANT YOU TO ", "open door"),
       200,
       {"Pip, I WANT YOU TO", "open door"}},
      {"a one-pixel pane still moves on", Paragraph(0, "ab c"), 1, {"a", "b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrapped(c.paragraph, c.width), c.lines) << c.what;
}

TEST(PaneLayoutTest, KeepsThePromptAndTypedLineApartAndPlacesTheCaret) {
  PaneLayout layout;
  layout.SetMeasure(1000, 1, Measure);
  layout.Update({Paragraph(0, "You are in a meadow."), Separator(1)}, Paragraph(2, "Pip, I WANT YOU TO "),
                PaneInput{"look", 2});
  ASSERT_EQ(layout.Size(), 3U);
  EXPECT_TRUE(layout.Line(1).separator);
  const PaneLine& input = layout.Line(2);
  ASSERT_EQ(input.runs.size(), 2U);
  // The prompt's last blank is kept because no break falls on it; without it the caret would stand
  // ten pixels too far left.
  EXPECT_EQ(input.runs[0], (PaneRun{"Pip, I WANT YOU TO ", PaneStyle::Text}));
  EXPECT_EQ(input.runs[1], (PaneRun{"look", PaneStyle::Typed}));
  ASSERT_TRUE(layout.Caret().has_value());
  EXPECT_EQ(layout.Caret()->line, 2U);
  // The caret is after "lo": 190 pixels of prompt and 24 of typed text make 214.
  EXPECT_EQ(layout.Caret()->x, 19 * 10 + 2 * 12);
  // The line ends: no caret, and an empty open paragraph takes no line.
  layout.Update(
      {Paragraph(0, "You are in a meadow."), Separator(1), Paragraph(2, "Pip, I WANT YOU TO ", "look")},
      Paragraph(3, ""), std::nullopt);
  EXPECT_EQ(layout.Size(), 3U);
  EXPECT_FALSE(layout.Caret().has_value());
}

TEST(PaneLayoutTest, ReadingUpToTheEndOfAnyLineLeavesTheLinesAfterItUnread) {
  PaneLayout layout;
  layout.SetMeasure(100, 1, Measure);
  // At 100 pixels these make nine lines: three for paragraph 4, one each for the empty paragraph,
  // the separator and "x", and three for the open one.
  layout.Update({Paragraph(4, "one two three four five"), Paragraph(5, ""), Separator(6), Paragraph(7, "x")},
                Paragraph(8, "an open paragraph of"), std::nullopt);
  ASSERT_GT(layout.Size(), 6U);
  EXPECT_EQ(layout.FirstUnread(PanePoint{}), 0U);
  EXPECT_EQ(layout.FirstUnread(PanePoint{4, 0}), 0U);
  // The empty paragraph and the separator have no characters to count, yet the end of each must
  // still move the reading point on by one line.
  for (std::size_t i = 0; i < layout.Size(); ++i) EXPECT_EQ(layout.FirstUnread(layout.EndOf(i)), i + 1) << i;
  EXPECT_EQ(layout.FirstUnread(layout.End()), layout.Size());
  // The open paragraph grows: what was read of it stays read, the rest is new.
  const PanePoint read = layout.End();
  const std::size_t before = layout.Size();
  layout.Update({Paragraph(4, "one two three four five"), Paragraph(5, ""), Separator(6), Paragraph(7, "x")},
                Paragraph(8, "an open paragraph of text that goes on and on"), std::nullopt);
  // The ninth line was "of" and is now "of text". Reading resumes at index 8, so the new word on
  // that line is not skipped.
  EXPECT_EQ(layout.FirstUnread(read), before - 1);  // its last line was read only in part
}

TEST(PaneLayoutTest, LookingBackKeepsTheSameLinesInViewWhileTextComesAndGoes) {
  PaneLayout layout;
  layout.SetMeasure(1000, 1, Measure);
  std::deque<StreamParagraph> stream;
  for (std::uint64_t n = 0; n < 50; ++n) stream.push_back(Paragraph(n, "line " + std::to_string(n)));
  layout.Update(stream, Paragraph(50, ""), std::nullopt);
  constexpr std::size_t kRows = 10;
  // Fifty lines in ten rows: the newest ten start at index 40. A positive scroll goes back towards
  // older lines, so 15 leads to 25.
  EXPECT_EQ(layout.FirstShown(kRows), 40U);
  layout.Scroll(15, kRows);
  EXPECT_EQ(LineText(layout.Line(layout.FirstShown(kRows))), "line 25");
  layout.Scroll(1000, kRows);  // no further than the oldest line, and straight back from there
  EXPECT_EQ(layout.FirstShown(kRows), 0U);
  // One step moves the view at once, which fails if the surplus of the scroll by 1000 had been
  // stored.
  layout.Scroll(-1, kRows);
  EXPECT_EQ(layout.FirstShown(kRows), 1U);
  layout.Scroll(-19, kRows);
  // The oldest are dropped and new ones come: the same line stays at the top.
  for (std::uint64_t n = 50; n < 60; ++n) {
    stream.pop_front();
    stream.push_back(Paragraph(n, "line " + std::to_string(n)));
  }
  layout.Update(stream, Paragraph(60, ""), std::nullopt);
  EXPECT_EQ(LineText(layout.Line(layout.FirstShown(kRows))), "line 20");
  layout.Live();
  EXPECT_EQ(LineText(layout.Line(layout.FirstShown(kRows))), "line 50");
  layout.ShowFrom(3, kRows);
  EXPECT_EQ(layout.FirstShown(kRows), 3U);
}

TEST(PaneLayoutTest, AHundredThousandTurnsKeepOnlyTheStreamsParagraphs) {
  PaneLayout layout;
  layout.SetMeasure(200, 1, Measure);
  std::deque<StreamParagraph> stream;
  for (std::uint64_t n = 0; n < 100000; ++n) {
    stream.push_back(Paragraph(n, "Pip, I WANT YOU TO ", "wait"));
    if (stream.size() > TextStream::kMaxParagraphs) stream.pop_front();
    // The layout sees the stream only once in a thousand turns, the last time at n = 99999, so the
    // size checked below belongs to the final stream.
    if (n % 1000 == 999) layout.Update(stream, Paragraph(n + 1, ""), std::nullopt);
  }
  // Prompt and answer need 190 + 48 = 238 pixels, hence two lines at a width of 200 and one at
  // 1000.
  EXPECT_EQ(layout.Size(), 2 * TextStream::kMaxParagraphs);
  // A new width wraps everything anew.
  layout.SetMeasure(1000, 1, Measure);
  layout.Update(stream, Paragraph(100000, ""), std::nullopt);
  EXPECT_EQ(layout.Size(), TextStream::kMaxParagraphs);
}

TEST(ReadingFrameTest, EverythingLiesInsideTheWindowAtAnySize) {
  struct Size {
    int width;
    int height;
  };
  for (const Size size : {Size{0, 0}, Size{1, 1}, Size{200, 150}, Size{960, 720}, Size{1920, 1080},
                          Size{3840, 2160}, Size{400, 2000}}) {
    for (const bool picture : {false, true}) {
      for (const int lineHeight : {12, 24, 75}) {
        const ReadingFrame frame = LayOutReadingFrame(size.width, size.height, picture, lineHeight);
        const PaneRect window{0, 0, size.width, size.height};
        const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height) +
                                 " picture " + std::to_string(picture) + " line " +
                                 std::to_string(lineHeight);
        EXPECT_TRUE(window.Holds(frame.pane)) << what;
        EXPECT_TRUE(window.Holds(frame.picture)) << what;
        EXPECT_TRUE(frame.pane.Holds(frame.text)) << what;
        EXPECT_TRUE(frame.pane.Holds(frame.scrollBar)) << what;
        // A tiny window may leave a text height below zero; the limit is then zero rows.
        EXPECT_LE(static_cast<int>(frame.rows) * lineHeight, std::max(0, frame.text.height)) << what;
        if (!picture) {
          EXPECT_TRUE(frame.picture.Empty()) << what;
        }
        if (!frame.picture.Empty()) {
          // The 4:3 shape of the whole screen: 5:3 for the 320x160 picture area.
          EXPECT_NEAR(frame.picture.width * 3, frame.picture.height * 5, 5) << what;
          const bool beside = frame.pane.x >= frame.picture.x + frame.picture.width;
          const bool below = frame.pane.y >= frame.picture.y + frame.picture.height;
          EXPECT_TRUE(beside || below) << what;
          // The pane goes beside the picture from a ratio of 1.7 on: 1920x1080 is about 1.78 and
          // qualifies, 960x720 is 1.33 and puts the pane below.
          EXPECT_EQ(beside, size.width >= 1.7 * size.height) << what;
        }
      }
    }
  }
}

TEST(ReadingFrameTest, EveryTextColourOfBothThemesStandsOutFromItsBackground) {
  // Black on white fixes the scale of the ratio, so that the comparison with the minimum below has
  // a known meaning.
  EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 0.01);
  for (const PaneTheme theme : {PaneTheme::Light, PaneTheme::Dark}) {
    const PaneColours colours = ColoursOf(theme);
    for (const std::uint32_t colour : {colours.text, colours.typed, colours.muted, colours.accent}) {
      EXPECT_GE(ContrastRatio(colour, colours.background), kMinimumContrast) << std::hex << colour;
    }
  }
  EXPECT_EQ(OtherTheme(OtherTheme(PaneTheme::Dark)), PaneTheme::Dark);
}

TEST(ReadingFrameTest, FontSizesStepWithinTheSmallestAndLargest) {
  EXPECT_EQ(StepFontSize(SmallestFontSize(), -1), SmallestFontSize());
  EXPECT_EQ(StepFontSize(LargestFontSize(), 1), LargestFontSize());
  // This and the next check need the default to lie strictly between the smallest and the largest
  // size.
  EXPECT_LT(StepFontSize(kDefaultFontPixels, -1), kDefaultFontPixels);
  EXPECT_GT(StepFontSize(kDefaultFontPixels, 1), kDefaultFontPixels);
  EXPECT_EQ(StepFontSize(15, 1), 16);  // a size between two steps goes to the next
  EXPECT_EQ(StepFontSize(15, -1), 14);
}

TEST(ReadingFrameTest, ThePictureAreaIsShownWhileAPictureIsDrawnAndNotWhileTextAloneIsThere) {
  ScreenGrid grid(40);
  VideoBuffer video;
  TextPainter painter(video, grid);  // the text drawn over the graphics screen, as in play
  // Without the painter, text would change only the grid, and scrolling would not move the
  // picture's pixels.
  grid.SetPainter(&painter);
  Screen screen{grid, &video, ScreenMode{40, true}, std::nullopt, false, KeyWaitKind::AnyKey, {}, nullptr,
                {},   {}};
  EXPECT_FALSE(PictureAreaShown(screen)) << "nothing drawn yet";
  // At 80 bytes a scan line, 6400 bytes are 80 lines, and 0x55 sets each pixel to value 1.
  video.Fill(0, 6400, 0x55);  // a picture, every other scan line
  EXPECT_TRUE(PictureAreaShown(screen));
  // A line typed on the bottom row scrolls the whole screen: text comes into row 20, over
  // the picture, which is still shown.
  grid.SetCursor(24, 1);
  grid.Write("Pip, I WANT YOU TO look");
  // Each line end on row 24 scrolls by one, so four of them carry the typed line up to row 20.
  for (int i = 0; i < 4; ++i) grid.WriteLineEnd();
  EXPECT_FALSE(grid.RowView(20).empty());
  EXPECT_TRUE(PictureAreaShown(screen));
  // Pictures off: the screen is cleared and the text alone fills it.
  grid.Clear();
  grid.SetCursor(21, 1);
  // Each sentence has 39 characters and stays on one row of 40. Thirty of them overrun the rows
  // left below 21 and scroll text up through the whole picture area.
  for (int i = 0; i < 30; ++i) {
    grid.Write("I'm in a meadow before a small cottage.");
    grid.WriteLineEnd();
  }
  EXPECT_FALSE(PictureAreaShown(screen));
  screen.mode = ScreenMode{80, false};
  EXPECT_FALSE(PictureAreaShown(screen)) << "80 columns";
}

}  // namespace
}  // namespace talework
