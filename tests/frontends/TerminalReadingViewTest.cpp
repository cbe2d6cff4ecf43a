/*
 * Follows the reading view from raw text to a finished terminal frame. FlowText breaks text into
 * rows, LayOutReading divides the terminal between picture and pane, ComposePane turns a stream
 * into the pane's rows, and ComposeReadingFrame sets them under the picture. The order matters
 * there: the layout supplies the pane size ComposePane needs, and both results go into the frame.
 * Stream builds the paragraphs that most pane tests read, with the still open paragraph kept
 * beside the finished ones. The last tests use a real grid and video buffer, joined by a painter.
 */
#include "frontends/TerminalReadingView.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "screen/ScreenGrid.h"
#include "screen/TextPainter.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

// At 65 characters this fits one row of 80. In 40 columns the first row stops after "no" (35
// characters), because " pictures" would take it to 44.
constexpr const char* kStartUpQuestion = "If using a monochrome monitor or no pictures are desired reply 80";

// A row is a half-open range into the source text, so cutting the ranges out shows which blanks
// the flow left outside its rows.
std::vector<std::string> Texts(std::string_view text, const std::vector<FlowRow>& rows) {
  std::vector<std::string> texts;
  for (const FlowRow& row : rows) texts.emplace_back(text.substr(row.begin, row.end - row.begin));
  return texts;
}

TEST(TerminalReadingViewTest, TextFlowsAtBlanksAndCutsOnlyWordsLongerThanARow) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> rows;
  };
  // A word of 255 never fits in 80 columns. It begins on a row of its own even though "go" leaves
  // room beside it, is cut into three full rows, and its last 15 characters share a row with
  // "now".
  const std::string word(255, 'w');
  const std::vector<Case> cases = {
      {"", 10, {""}},
      {"   ", 10, {""}},
      {"hello world", 20, {"hello world"}},
      {"hello world", 8, {"hello", "world"}},
      {"hello world", 5, {"hello", "world"}},  // the blank at the break belongs to no row
      {"ab   cd", 3, {"ab", "cd"}},
      {"a  b  ", 10, {"a  b"}},  // blanks inside a row stay, trailing ones make no row
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"ab cdefghij", 4, {"ab", "cdef", "ghij"}},
      {"ab", 0, {"a", "b"}},  // no width: one cell a row
      {kStartUpQuestion, 80, {kStartUpQuestion}},
      {kStartUpQuestion, 40, {"If using a monochrome monitor or no", "pictures are desired reply 80"}},
      {"go " + word + " now",
       80,
       {"go", word.substr(0, 80), word.substr(80, 80), word.substr(160, 80), word.substr(240) + " now"}},
      {"\x01\x02 \x1b[2J", 4, {"\x01\x02", "\x1b[2J"}},  // control bytes are glyphs like any other
  };
  for (const Case& c : cases) {
    const std::vector<FlowRow> rows = FlowText(c.text, c.width);
    EXPECT_EQ(Texts(c.text, rows), c.rows) << c.text << " at " << c.width;
    // A width of 0 flows as if it were 1, so the bound is raised to 1 as well; otherwise the "ab"
    // case would fail here with its correct one-letter rows.
    for (const FlowRow& row : rows)
      EXPECT_LE(row.end - row.begin, static_cast<std::size_t>(std::max(c.width, 1)));
  }
}

// The picture takes 20 rows and 80 columns, and the pane needs at least 6 rows and 40 columns. At
// 30 rows of 120 the picture starts at column (120 - 80) / 2 = 20 and the pane gets the 10 rows
// below it. One column short of 80 drops the picture and gives the pane the whole height, while
// one row short of 26 rejects the layout.
TEST(TerminalReadingViewTest, TheLayoutNeedsRoomForThePictureAndAPaneOfSixRowsElseTheClassicViewIsBetter) {
  struct Case {
    int rows, columns;
    bool picture;
    ReadingLayout layout;
  };
  for (const Case& c : {
           Case{40, 80, true, {true, true, 0, 20, 0, 20, 80}},
           Case{26, 80, true, {true, true, 0, 20, 0, 6, 80}},
           Case{30, 120, true, {true, true, 20, 20, 20, 10, 80}},  // the pane as wide as the picture
           Case{12, 60, false, {true, false, 0, 0, 0, 12, 60}},
           Case{6, 40, false, {true, false, 0, 0, 0, 6, 40}},
           Case{25, 80, true, {false, true}},                   // the classic view has the picture there
           Case{40, 79, true, {true, false, 0, 0, 0, 40, 79}},  // neither has: the pane alone
           Case{5, 79, true, {false, false}},
           Case{5, 80, false, {false, false}},
           Case{24, 39, false, {false, false}},
           Case{0, 0, false, {false, false}},
           Case{-3, -1, true, {false, false}},
       }) {
    const ReadingLayout layout = LayOutReading(c.rows, c.columns, c.picture);
    // Columns come before rows here, as in the sizes ReadingViewNeeds returns, although a Case
    // lists rows first.
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    EXPECT_EQ(layout.fits, c.layout.fits);
    EXPECT_EQ(layout.picture, c.layout.picture);
    EXPECT_EQ(layout.pictureLeft, c.layout.pictureLeft);
    EXPECT_EQ(layout.paneTop, c.layout.paneTop);
    EXPECT_EQ(layout.paneLeft, c.layout.paneLeft);
    EXPECT_EQ(layout.paneRows, c.layout.paneRows);
    EXPECT_EQ(layout.paneColumns, c.layout.paneColumns);
  }
  // The 26 is the picture's 20 rows plus the smallest pane of 6.
  EXPECT_EQ(ReadingViewNeeds(true), "80x26");
  EXPECT_EQ(ReadingViewNeeds(false), "40x6");
}

// A stream's paragraphs, numbered from 0 as the stream numbers them.
struct Stream {
  std::deque<StreamParagraph> paragraphs;
  // Carries the number the next finished paragraph will get, so it is one past the last entry of
  // the deque.
  StreamParagraph open;

  Stream& Text(std::string text) {
    StreamParagraph paragraph;
    paragraph.text = std::move(text);
    return Add(std::move(paragraph));
  }
  Stream& Prompt(std::string text, std::string typed) {
    StreamParagraph paragraph;
    paragraph.text = std::move(text);
    // The typed part stays apart from the prompt, which lets the pane tell at which byte of the
    // row the typing begins.
    paragraph.typed = std::move(typed);
    paragraph.hasTyped = true;
    return Add(std::move(paragraph));
  }
  Stream& Separator() {
    StreamParagraph paragraph;
    paragraph.kind = StreamParagraph::Kind::Separator;
    return Add(std::move(paragraph));
  }
  Stream& Add(StreamParagraph paragraph) {
    // The finished paragraph takes the open one's number and the open one moves on by one. Numbers
    // therefore equal deque positions, which EndOf relies on when it uses a number as an index.
    paragraph.number = open.number++;
    paragraphs.push_back(std::move(paragraph));
    return *this;
  }
  // The end of paragraph `number`'s text.
  StreamPoint EndOf(std::uint64_t number) const {
    // The paragraph must have been added already. The offset counts the text only, without
    // anything typed after it.
    return StreamPoint{number, paragraphs[static_cast<std::size_t>(number)].text.size()};
  }
};

// Drops the kind and the start of the typed part, so tests that care about those compare whole
// rows instead.
std::vector<std::string> Bytes(const PaneView& view) {
  std::vector<std::string> rows;
  for (const PaneRow& row : view.rows) rows.push_back(row.bytes);
  return rows;
}

Stream Numbered(int count) {
  Stream stream;
  for (int i = 0; i < count; ++i) stream.Text("line " + std::to_string(i));
  return stream;
}

TEST(TerminalReadingViewTest, ThePaneShowsTheNewestRowsAtTheBottomAndLooksBackWithinTheHistory) {
  const Stream stream = Numbered(10);
  struct Case {
    const char* what;
    std::size_t back;
    std::vector<std::string> rows;
    std::size_t keptBack;
  };
  for (const Case& c : {
           Case{"live", 0, {"line 6", "line 7", "line 8", "line 9"}, 0},
           Case{"two back", 2, {"line 5", "line 6", "line 7", "\x18 2 rows back"}, 2},
           Case{"past the oldest", 99, {"line 0", "line 1", "line 2", "\x18 7 rows back"}, 7},
       }) {
    SCOPED_TRACE(c.what);
    const PaneView view = ComposePane(
        PaneContent{stream.paragraphs, stream.open, std::nullopt, PaneWait::None, {}, c.back}, 4, 20);
    EXPECT_EQ(Bytes(view), c.rows);
    // The view reports the distance it really used: 99 comes back as 7, not as the number asked
    // for.
    EXPECT_EQ(view.back, c.keptBack);
    // No caret position was passed in, and -1 stands for no caret.
    EXPECT_EQ(view.caretRow, -1);
  }
  // Less than a pane: from the top.
  const Stream short_ = Numbered(2);
  EXPECT_EQ(Bytes(ComposePane(PaneContent{short_.paragraphs, short_.open}, 4, 20)),
            (std::vector<std::string>{"line 0", "line 1"}));
}

TEST(TerminalReadingViewTest, ClearsTypedLinesAndTheLineBeingTypedShowAsTheirKindsWithTheCaret) {
  Stream stream;
  stream.Text("The cottage.").Separator().Prompt("Pip, I WANT YOU TO ", "look");
  stream.open.text = "Pip, I WANT YOU TO ";
  stream.open.typed = "take lamp";
  stream.open.hasTyped = true;
  const std::vector<std::string> listed = {"LAMP  LADDER"};
  // The caret is given as an offset into the typed part, not into the row: 5 after a prompt of 19
  // characters lands in column 24. The listed choices go directly above the open line, so they
  // push it down to row 4.
  const PaneView view = ComposePane(
      PaneContent{stream.paragraphs, stream.open, std::size_t{5}, PaneWait::None, {}, 0, &listed}, 8, 40);
  ASSERT_EQ(view.rows.size(), 5u);
  EXPECT_EQ(view.rows[0], (PaneRow{PaneRow::Kind::Text, "The cottage.", std::string::npos}));
  EXPECT_EQ(view.rows[1].kind, PaneRow::Kind::Separator);
  EXPECT_EQ(view.rows[2], (PaneRow{PaneRow::Kind::Text, "Pip, I WANT YOU TO look", 19}));
  EXPECT_EQ(view.rows[3].bytes, "LAMP  LADDER");
  EXPECT_EQ(view.rows[4], (PaneRow{PaneRow::Kind::Text, "Pip, I WANT YOU TO take lamp", 19}));
  EXPECT_EQ(view.caretRow, 4);
  EXPECT_EQ(view.caretColumn, 24);  // after "take "

  // Prompt and typed text are flowed together, so the caret's place depends on both. With "> " and
  // eight letters the row of 10 is exactly full and the caret moves to row 1, column 0. With 255
  // letters at width 80 the prompt keeps row 0, three full rows follow, and the last 15 letters
  // put the caret at row 4, column 15.
  struct Case {
    std::string text, typed;
    std::size_t caret;
    int width, row, column;  // the caret's, among the open paragraph's rows
  };
  for (const Case& c : {
           Case{"> ", "look", 4, 10, 0, 6},
           Case{"> ", "abcdefgh", 8, 10, 1, 0},                // past a full row: the start of the next
           Case{"> ", "abcd efgh", 5, 6, 1, 0},                // at the break: where the next row begins
           Case{"> ", "abc", 99, 10, 0, 5},                    // never past the text
           Case{"> ", std::string(255, 'x'), 255, 80, 4, 15},  // the prompt, then the word cut
       }) {
    StreamParagraph open;
    open.text = c.text;
    open.typed = c.typed;
    open.hasTyped = true;
    const std::deque<StreamParagraph> none;
    const PaneView typing = ComposePane(PaneContent{none, open, c.caret}, 10, c.width);
    EXPECT_EQ(typing.caretRow, c.row) << c.typed << " at " << c.caret;
    EXPECT_EQ(typing.caretColumn, c.column) << c.typed << " at " << c.caret;
  }
}

TEST(TerminalReadingViewTest, AKeyWaitShowsItsMarkAndMoreStopsAtTheFirstUnreadRow) {
  const Stream stream = Numbered(10);
  struct Case {
    const char* what;
    PaneWait wait;
    StreamPoint seen;
    std::vector<std::string> rows;
  };
  for (const Case& c : {
           Case{"press a key", PaneWait::AnyKey, {}, {"line 7", "line 8", "line 9", "\x1f press a key"}},
           Case{"more, seen to line 3",
                PaneWait::More,
                stream.EndOf(3),
                {"line 4", "line 5", "line 6", "\x1f more"}},
           Case{"more, nothing seen", PaneWait::More, {}, {"line 0", "line 1", "line 2", "\x1f more"}},
           Case{"more, all unread in sight",
                PaneWait::More,
                stream.EndOf(7),
                {"line 7", "line 8", "line 9", "\x1f more"}},
       }) {
    SCOPED_TRACE(c.what);
    const PaneView view =
        ComposePane(PaneContent{stream.paragraphs, stream.open, std::nullopt, c.wait, c.seen}, 4, 20);
    EXPECT_EQ(Bytes(view), c.rows);
    EXPECT_EQ(view.rows.back().kind, PaneRow::Kind::Mark);
  }
  // A typed line was answered with its prompt in sight (so are the lines of a replayed
  // game): the unread text begins after it.
  Stream replayed = Numbered(4);
  replayed.Prompt("> ", "north");
  for (int i = 0; i < 6; ++i) replayed.Text("after " + std::to_string(i));
  EXPECT_EQ(Bytes(ComposePane(
                PaneContent{replayed.paragraphs, replayed.open, std::nullopt, PaneWait::More, {}}, 4, 20)),
            (std::vector<std::string>{"after 0", "after 1", "after 2", "\x1f more"}));
  // Exactly the six "after" rows count. The four lines and the prompt before them would otherwise
  // make eleven.
  EXPECT_TRUE(UnreadFits(PaneContent{replayed.paragraphs, replayed.open}, 6, 20));

  // What a "more" showed is what the player has seen once a key comes: up to its last row.
  const PaneView more = ComposePane(
      PaneContent{stream.paragraphs, stream.open, std::nullopt, PaneWait::More, stream.EndOf(3)}, 4, 20);
  EXPECT_EQ(more.shownEnd, stream.EndOf(6));
  const PaneView live = ComposePane(PaneContent{stream.paragraphs, stream.open}, 4, 20);
  EXPECT_EQ(live.shownEnd, StreamEnd(stream.open));
}

// The program's hint takes the pane's last row while no mark or look back needs it.
TEST(TerminalReadingViewTest, AHintStandsOnThePanesLastRowUnderTheText) {
  Stream stream = Numbered(10);
  PaneContent content{stream.paragraphs, stream.open};
  content.hint = "#UNDO: back";
  EXPECT_EQ(Bytes(ComposePane(content, 4, 20)),
            (std::vector<std::string>{"line 7", "line 8", "line 9", "#UNDO: back"}));
  content.wait = PaneWait::AnyKey;
  EXPECT_EQ(Bytes(ComposePane(content, 4, 20)).back(), "\x1f press a key");
}

TEST(TerminalReadingViewTest, APageBreakIsAnsweredWhileTheUnreadRowsFit) {
  Stream stream = Numbered(10);
  stream.open.text = "Pip, I WANT YOU TO ";
  struct Case {
    StreamPoint seen;
    int rows;
    bool fits;
  };
  // Unread after line 5: lines 6 to 9 and the open prompt, five rows.
  for (const Case& c : {Case{stream.EndOf(5), 5, true}, Case{stream.EndOf(5), 4, false},
                        Case{StreamPoint{5, 3}, 5, false},  // line 5 only half seen
                        Case{StreamEnd(stream.open), 1, true}, Case{{}, 40, true}, Case{{}, 0, false}}) {
    EXPECT_EQ(UnreadFits(PaneContent{stream.paragraphs, stream.open, std::nullopt, PaneWait::None, c.seen},
                         c.rows, 20),
              c.fits)
        << c.seen.paragraph << ":" << c.seen.offset << " in " << c.rows;
  }
}

TEST(TerminalReadingViewTest, BadSizesAndHugeTextsStayWithinThePane) {
  Stream stream;
  // The second text is built from a list of characters because a plain literal would end at its
  // zero byte. The 3000 blanks are far wider than any pane here, so the flow has to pass over a
  // long run of them.
  stream.Text(std::string(255, 'w'))
      .Text(std::string{'\x07', '\x1b', '[', 'H', '\0', '\xff'} + std::string(3000, ' ') + "end");
  for (int i = 0; i < 5000; ++i) stream.Separator().Text("a turn");
  stream.open.text = std::string(255, 'x');
  for (const auto& [rows, columns] : {std::pair{0, 80}, std::pair{1, 80}, std::pair{3, 1}, std::pair{-2, -2},
                                      std::pair{6, 40}, std::pair{200, 80}}) {
    for (const PaneWait wait : {PaneWait::None, PaneWait::AnyKey, PaneWait::More}) {
      const PaneView view = ComposePane(
          PaneContent{stream.paragraphs, stream.open, std::nullopt, wait, {}, 1000000}, rows, columns);
      // A negative height must be raised to 0 before the cast, or it would become a huge bound
      // that any view meets.
      EXPECT_LE(view.rows.size(), static_cast<std::size_t>(std::max(rows, 0)));
      for (const PaneRow& row : view.rows) {
        // Only text rows are held to the width; separators and marks are left out of this check.
        if (row.kind == PaneRow::Kind::Text) {
          // The negative width needs no clamp: it comes with a negative height, and that view may
          // have no rows to measure.
          EXPECT_LE(row.bytes.size(), static_cast<std::size_t>(columns));
        }
      }
    }
  }
}

// The prompt fills 19 cells, so typing starts at column 20, counted from 1. Row 23 holds the first
// 21 characters, up to "and the", and the other 21 begin row 24 with a blank. The two parts must
// be joined without adding or losing a character. The last argument limits the length: 8 gives
// "take the".
TEST(TerminalReadingViewTest, TheTypedLineIsReadFromTheGridAcrossItsRows) {
  ScreenGrid grid(40);
  grid.SetCursor(23, 1);
  grid.Write("Pip, I WANT YOU TO ");
  grid.Write("take the lamp and the ladder from the shed");  // on into row 24
  EXPECT_EQ(TypedOnGrid(grid, 23, 20, 0, 255), "take the lamp and the ladder from the shed");
  EXPECT_EQ(TypedOnGrid(grid, 23, 20, 0, 8), "take the");
  grid.SetCursor(10, 1);
  grid.Write("> go ");
  EXPECT_EQ(TypedOnGrid(grid, 10, 3, 0, 255).substr(0, 3), "go");   // the trailing blank goes...
  // The fourth argument is the caret's offset in the typed text. At 3 it stands after "go ", so
  // the blank belongs to the line being typed.
  EXPECT_EQ(TypedOnGrid(grid, 10, 3, 3, 255).substr(0, 3), "go ");  // ...unless the caret is after it
  EXPECT_LE(TypedOnGrid(grid, -5, 99, 0, 255).size(), 255u);        // outside the grid: no crash
}

class TerminalReadingFrameTest : public ::testing::Test {
 protected:
  TerminalReadingFrameTest() {
    // Attaching the painter makes text written to the grid appear in the video buffer too, as on
    // the graphics screen.
    grid_.SetPainter(&painter_);
    video_.SetBackground(0);
    video_.SetPalette(1);
  }
  ScreenGrid grid_{40};
  VideoBuffer video_;
  // Declared last because members are built in this order, and the painter is given both of the
  // others.
  TextPainter painter_{video_, grid_};
};

TEST_F(TerminalReadingFrameTest, ThePictureAreaIsShownWhileItHoldsAPicture) {
  const TerminalLook look{40, 80, 8, true};
  EXPECT_FALSE(ReadingShowsPicture(grid_, &video_, look));  // nothing drawn (a dark room)
  grid_.SetCursor(1, 1);
  grid_.Write("pictures off: the text from the top");
  // The painter has drawn this text into the buffer, so the area is no longer dark. Pixels that
  // only form the grid's own glyphs must not count as a picture.
  EXPECT_FALSE(ReadingShowsPicture(grid_, &video_, look));
  for (int x = 0; x < 8; ++x) video_.Put(VideoBuffer::kOddBank + 40 * 80 + x, 0x55);  // a line of a picture
  EXPECT_TRUE(ReadingShowsPicture(grid_, &video_, look));
  // Each of these takes away one need in turn: colours, UTF-8, then the video buffer itself.
  EXPECT_FALSE(ReadingShowsPicture(grid_, &video_, TerminalLook{40, 80, 0, true}));
  EXPECT_FALSE(ReadingShowsPicture(grid_, &video_, TerminalLook{40, 80, 8, false}));
  EXPECT_FALSE(ReadingShowsPicture(grid_, nullptr, look));
}

TEST_F(TerminalReadingFrameTest, TheFrameHasThePictureAboveThePaneAndTheTypedTextInBold) {
  // The upper half of text row 1 cyan: scan lines 0 to 3, in the even and the odd bank.
  for (int offset = 0; offset < 2 * VideoBuffer::kBytesPerLine; ++offset) {
    video_.Put(offset, 0x55);
    video_.Put(VideoBuffer::kOddBank + offset, 0x55);
  }
  Stream stream;
  stream.Prompt("> ", "look").Separator();
  stream.open.text = "> ";
  stream.open.typed = "n";
  stream.open.hasTyped = true;
  const TerminalLook look{30, 100, 8, true};
  // At 100 columns the picture and pane both start at column 10. The picture fills rows 0 to 19,
  // so the pane's first row is frame row 20.
  const ReadingLayout layout = LayOutReading(look.rows, look.columns, true);
  const PaneView pane = ComposePane(PaneContent{stream.paragraphs, stream.open, std::size_t{1}},
                                    layout.paneRows, layout.paneColumns);
  const TerminalFrame frame = ComposeReadingFrame(&video_, look, layout, pane);
  ASSERT_EQ(frame.rows, 30);
  ASSERT_EQ(frame.columns, 100);
  EXPECT_EQ(frame.At(0, 10), (TerminalCell{U'\u2580', 6, 0}));  // cyan over black
  EXPECT_EQ(frame.At(0, 89), (TerminalCell{U'\u2580', 6, 0}));
  EXPECT_EQ(frame.At(19, 89).background, 0);  // the black rest of the picture
  EXPECT_EQ(frame.At(0, 9), TerminalCell{});  // the picture's 80 columns centred
  EXPECT_EQ(frame.RowText(20).substr(10, 6), "> look");
  EXPECT_FALSE(frame.At(20, 11).bold);
  // The prompt's two characters are in columns 10 and 11, so bold begins with the "l" of "look" at
  // 12.
  EXPECT_TRUE(frame.At(20, 12).bold);
  EXPECT_EQ(frame.At(21, 10 + 40).glyph, U'\u2500');  // the separator, centred
  EXPECT_EQ(frame.RowText(22).substr(10, 3), "> n");
  EXPECT_EQ(frame.cursorRow, 22);
  // Pane column 10, plus two for the prompt and one for the typed "n".
  EXPECT_EQ(frame.cursorColumn, 13);
}

TEST_F(TerminalReadingFrameTest, TheNoteOfATooSmallTerminalHidesNothingOfTheScreen) {
  grid_.SetCursor(24, 1);
  grid_.Write("the last row");
  struct Case {
    int rows;
    int noteRow;
  };
  // The note goes below the screen where there is room. With 30 rows the 25-row screen starts at
  // row 2 and ends at 26, so the note gets 27. With 25 it uses the unwritten row 25 of the screen,
  // and with 24 nothing is spare, so it moves to the top.
  for (const Case c : {Case{30, 27}, Case{26, 25}, Case{25, 24}, Case{24, 0}}) {
    TerminalFrame frame = ComposeFrame(grid_, &video_, TerminalLook{c.rows, 80, 8, true}, std::nullopt);
    // Taken before the note is put in, so the comparison below shows that text row 24 was left
    // alone.
    const std::string lastRow = frame.RowText(ScreenTopRow(c.rows) + 23);
    PutReadingNote(frame, true);
    EXPECT_EQ(frame.RowText(c.noteRow).substr(0, 39), " reading view: enlarge the terminal to ") << c.rows;
    EXPECT_TRUE(frame.At(c.noteRow, 0).inverse);
    EXPECT_EQ(frame.RowText(ScreenTopRow(c.rows) + 23), lastRow) << c.rows;
  }
}

}  // namespace
}  // namespace talework
