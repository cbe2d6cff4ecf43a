#include "screen/ScreenGrid.h"

#include <gtest/gtest.h>

#include <sstream>

#include "frontends/plain/PlainConsole.h"
#include "screen/Cp437.h"

namespace talework {
namespace {

struct Recorder {
  ScreenGrid grid{40};
  std::string out;
  Recorder() {
    grid.SetRowSink([this](std::string_view row, bool /*shown*/) { out += std::string(row) + "\n"; });
  }
};

TEST(ScreenGridTest, WritingInTheLastColumnMovesToTheNextRow) {
  Recorder r;
  r.grid.SetCursor(3, 40);
  r.grid.Write("x");
  EXPECT_EQ(r.grid.CursorRow(), 4);
  EXPECT_EQ(r.grid.CursorColumn(), 1);
}

TEST(ScreenGridTest, TheBottomRowScrollsRowsOneToTwentyFour) {
  Recorder r;
  r.grid.Write("top");
  r.grid.SetCursor(25, 1);
  r.grid.Write("status");  // row 25 does not scroll with the others
  r.grid.SetCursor(24, 40);
  r.grid.Write("z");
  EXPECT_EQ(r.grid.CursorRow(), 24);
  EXPECT_EQ(r.grid.CursorColumn(), 1);
  EXPECT_EQ(r.grid.RowText(23), std::string(39, ' ') + "z");
  EXPECT_EQ(r.grid.RowText(25), "status");
  EXPECT_EQ(r.out, "top\n");
}

TEST(ScreenGridTest, RowsLeaveOnceWhenScrolledOrWiped) {
  Recorder r;
  r.grid.Write("one");
  r.grid.WriteLineEnd();
  r.grid.WriteLineEnd();  // an empty line made by a line end counts
  r.grid.Write("three");
  r.grid.WriteLineEnd();  // the cursor only rests on row 4: it does not count
  r.grid.Clear();
  EXPECT_EQ(r.out, "one\n\nthree\n");
  r.grid.Clear();
  EXPECT_EQ(r.out, "one\n\nthree\n");
}

TEST(ScreenGridTest, BlanksWipeTheRowsTheyCover) {
  Recorder r;
  r.grid.SetCursor(21, 1);
  r.grid.Write("window text");
  r.grid.SetCursor(21, 1);
  r.grid.WriteBlanks(159);
  EXPECT_EQ(r.out, "window text\n");
  EXPECT_FALSE(r.grid.RowCounts(21));
  r.grid.FlushPending();
  EXPECT_EQ(r.out, "window text\n");
}

TEST(ScreenGridTest, OverwrittenRowLeavesWithItsLastText) {
  Recorder r;
  r.grid.Write("abcdef");
  r.grid.SetCursor(1, 1);
  r.grid.Write("XY");
  r.grid.FlushPending();
  EXPECT_EQ(r.out, "XYcdef\n");
}

TEST(ScreenGridTest, TheCellListenerHearsOnlyTheCellsThatChange) {
  ScreenGrid grid{40};
  std::string heard;
  grid.SetCellListener([&](int row, int column, std::uint8_t byte) {
    heard += std::to_string(row) + ":" + std::to_string(column) + "=" + static_cast<char>(byte) + " ";
  });
  grid.SetCursor(23, 1);
  grid.Write("ab");
  grid.SetCursor(24, 1);
  grid.Write("aX");  // the same byte over the same byte is no change
  EXPECT_EQ(heard, "23:1=a 23:2=b 24:1=a 24:2=X ");
  heard.clear();
  grid.WriteLineEnd();  // scrolls: row 23 takes row 24's cells, row 24 is blanked
  EXPECT_EQ(heard, "22:1=a 22:2=b 23:2=X 24:1=  24:2=  ");
}

TEST(PlainConsoleTest, EchoesTypedLinesAndEndsAtEndOfInput) {
  std::istringstream in("  40 \nfoo\n");
  std::ostringstream out;
  {
    PlainConsole console(in, out, false);
    console.Write("How many columns");
    EXPECT_EQ(console.ReadNumber(), 40);
    EXPECT_EQ(console.ReadLine(false), "foo");
    EXPECT_THROW(console.ReadLine(true), InputEnded);
  }
  EXPECT_EQ(out.str(), "How many columns?   40\nfoo\n?\n");
}

TEST(PlainConsoleTest, AtATerminalTheScreenShowsEachRowOnceAndARecordGetsThemAll) {
  // What the person at the terminal sees: the prompt before each line (the terminal echoes
  // the typed line itself); what a transcript gets: every row, as a piped run prints it.
  std::string piped;
  for (const bool interactive : {false, true}) {
    // At a terminal the key wait takes a line (the Enter that ends it) as well.
    std::istringstream in(interactive ? "look\n\n\nquit\n" : "look\n\nquit\n");
    std::ostringstream out;
    std::string record;
    {
      PlainConsole console(in, out, interactive);
      console.AddRowListener([&](std::string_view row) { record += std::string(row) + "\n"; });
      for (int turn = 0; turn < 3; ++turn) {
        console.Write("I WANT YOU TO");
        console.ReadLine(false);
        if (turn == 1) console.WaitKey();  // a key wait: the next text goes on the same row
        console.Write("Done.");
        console.WriteLineEnd();
      }
    }
    if (!interactive) {
      piped = out.str();
      EXPECT_EQ(record, piped);
    } else {
      EXPECT_EQ(out.str(), "I WANT YOU TODone.\nI WANT YOU TODone.\nI WANT YOU TODone.\n");
      EXPECT_EQ(record, piped);
    }
  }
  EXPECT_EQ(piped, "I WANT YOU TOlook\nDone.\nI WANT YOU TO\nDone.\nI WANT YOU TOquit\nDone.\n");
}

TEST(PlainConsoleTest, NumberInputRefusesWhatIsNotAWholeNumber) {
  std::istringstream in("forty\n4.0\n99999\n-1\n");
  std::ostringstream out;
  PlainConsole console(in, out, false);
  EXPECT_EQ(console.ReadNumber(), -1);
  console.Finish();
  EXPECT_EQ(out.str(),
            "? forty\nPlease answer with a whole number.\n? 4.0\nPlease answer with a whole number.\n"
            "? 99999\nPlease answer with a whole number.\n? -1\n");
}

TEST(PlainConsoleTest, KeyWaitTakesNoPipedInput) {
  std::istringstream in("line\n");
  std::ostringstream out;
  PlainConsole console(in, out, false);
  console.WaitKey();
  EXPECT_EQ(console.ReadLine(false), "line");
}

TEST(PlainConsoleTest, LongLinesAreCutTo255Bytes) {
  std::istringstream in(std::string(300, 'a') + "\n");
  std::ostringstream out;
  PlainConsole console(in, out, false);
  EXPECT_EQ(console.ReadLine(false).size(), 255u);
}

TEST(PlainConsoleTest, TypedCharactersWithoutAGlyphAreDropped) {
  std::istringstream in("look\U0001F600\n");
  std::ostringstream out;
  PlainConsole console(in, out, false);
  EXPECT_EQ(console.ReadLine(false), "look");
}

TEST(Cp437Test, BytesShowAsTheirDosGlyphsAndTypedTextMapsBack) {
  EXPECT_EQ(Cp437ToUtf8("A\x1b[2J"), "A\u2190[2J");  // an escape byte cannot reach the terminal
  EXPECT_EQ(Cp437ToUtf8("\x82\xdb\x01"), "\u00e9\u2588\u263a");
  EXPECT_EQ(Utf8ToCp437("caf\u00e9 \u20ac\t"), "caf\x82 ? ");
  EXPECT_EQ(Utf8ToCp437("\xff\xfe"), "??");
  // A typed line drops what the code page cannot show: a "?" would be punctuation.
  EXPECT_EQ(TypedUtf8ToCp437("look \U0001F600 caf\u00e9\t\xff"), "look  caf\x82 ");
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string back = Utf8ToCp437(Cp437ToUtf8(all));
  EXPECT_EQ(back, all);  // every glyph maps back to its byte
  // Runs of plain text are copied eight bytes at a time: a glyph byte anywhere in them, and
  // the bytes just outside printable ASCII, are still converted.
  for (const char glyph : {'\x1f', '\x7f', '\x80', '\xff', '\x00'}) {
    for (std::size_t at = 0; at < 18; ++at) {
      std::string row(18, 'a');
      row[at] = glyph;
      const std::string expected =
          std::string(at, 'a') + Cp437ToUtf8(std::string(1, glyph)) + std::string(17 - at, 'a');
      EXPECT_EQ(Cp437ToUtf8(row), expected) << at;
    }
  }
}

}  // namespace
}  // namespace talework
