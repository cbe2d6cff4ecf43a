#include "text/Printer.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace talework {
namespace {

using test::TestEngine;

TEST(PrinterTest, WorkedExampleWrapsAtTheWordThatWouldPassTheEdge) {
  TestEngine t;
  t.SetColumns(40);
  t.console().SetCursor(3, 30);
  PrintWrapped(t.engine(), "You see a rusty lantern.");
  EXPECT_EQ(t.console().CursorRow(), 4);
  EXPECT_EQ(t.console().CursorColumn(), 16);
  EXPECT_EQ(t.console().Grid().RowText(3), std::string(29, ' ') + "You see a");
  EXPECT_EQ(t.console().Grid().RowText(4), "rusty lantern.");
}

TEST(PrinterTest, SpacesAndControlCharacters) {
  struct Case {
    const char* piece;
    const char* row;
    int column;
  };
  const Case cases[] = {
      {"", "", 2},                     // an empty text prints one space
      {"   lead", " lead", 7},         // leading spaces print as one
      {"a    b", "a b", 5},            // inner runs of spaces print as one
      {"say `hi`", "say \"hi\"", 10},  // backquotes show as double quotes
      {"x\\y", "x\\y", 5},             // a backslash after the start is printed
      {"end  ", "end", 5},             // trailing spaces: the last word's space is the added one
      {"a  `b`  c", "a \"b\" c", 9},   // quotes and runs of spaces together
  };
  for (const Case& c : cases) {
    TestEngine t;
    t.SetColumns(40);
    PrintWrapped(t.engine(), c.piece);
    EXPECT_EQ(t.console().Grid().RowText(1), c.row) << c.piece;
    EXPECT_EQ(t.console().CursorColumn(), c.column) << c.piece;
  }
}

TEST(PrinterTest, LeadingBackslashesStepBackOverTheRowAbove) {
  TestEngine t;
  t.SetColumns(40);
  t.console().SetCursor(5, 1);
  t.console().SetCursor(4, 39);
  t.console().Write(", ");  // the comma lands on column 39, the space on 40
  ASSERT_EQ(t.console().CursorRow(), 5);
  ASSERT_EQ(t.console().CursorColumn(), 1);
  PrintWrapped(t.engine(), "\\\\.");
  EXPECT_EQ(t.console().Grid().Cell(4, 39), '.');
  EXPECT_EQ(t.console().Grid().Cell(4, 40), ' ');
}

TEST(PrinterTest, LongWordGetsALineEndEvenAtColumnOne) {
  TestEngine t;
  t.SetColumns(40);
  t.console().SetCursor(2, 1);
  PrintWrapped(t.engine(), std::string(45, 'w'));
  EXPECT_EQ(t.console().Grid().RowText(2), "");
  EXPECT_TRUE(t.console().Grid().RowCounts(2));
  EXPECT_EQ(t.console().Grid().RowText(3), std::string(40, 'w'));
  EXPECT_EQ(t.console().Grid().RowText(4), "wwwww");
}

TEST(PrinterTest, APieceOverSeveralRowsWrapsWordByWord) {
  // The words of a row reach the screen together; each row still breaks where the next word
  // would pass the edge, a word whose space lands on the last column moves the cursor to the
  // next row, and the bottom row keeps its last two columns free.
  TestEngine t;
  t.SetColumns(40);
  t.console().SetCursor(22, 1);
  const std::string exact = std::string(35, 'e') + " abc";  // the space after abc lands on 40
  PrintWrapped(t.engine(), exact + " next words `here` and " + std::string(36, 'x') + " y");
  EXPECT_EQ(t.console().Grid().RowText(21), std::string(35, 'e') + " abc");
  EXPECT_EQ(t.console().Grid().RowText(22), "next words \"here\" and");
  EXPECT_EQ(t.console().Grid().RowText(23), std::string(36, 'x'));  // its space on 37 of 38
  EXPECT_EQ(t.console().Grid().RowText(24), "y");                   // on 39: a new row, scrolled
  EXPECT_EQ(t.console().CursorColumn(), 3);

  // A piece longer than any row, in one word, runs over the edge as it always did.
  TestEngine u;
  u.SetColumns(40);
  PrintWrapped(u.engine(), "a " + std::string(300, 'z'));
  EXPECT_EQ(u.console().Grid().RowText(1), "a");
  for (int row = 2; row <= 8; ++row) EXPECT_EQ(u.console().Grid().RowText(row), std::string(40, 'z')) << row;
  EXPECT_EQ(u.console().Grid().RowText(9), std::string(20, 'z'));
  EXPECT_EQ(u.console().CursorColumn(), 22);
}

TEST(PrinterTest, BottomRowKeepsTheLastTwoColumnsFree) {
  TestEngine t;
  t.SetColumns(40);
  t.console().SetCursor(24, 30);
  PrintWrapped(t.engine(), "123456789");  // its space would land on column 39
  EXPECT_EQ(t.console().CursorRow(), 24);
  EXPECT_EQ(t.console().Grid().RowText(23), "");
  EXPECT_EQ(t.console().Grid().RowText(24), "123456789");

  TestEngine u;
  u.SetColumns(40);
  u.console().SetCursor(24, 30);
  PrintWrapped(u.engine(), "12345678");  // its space lands on column 38: fits
  EXPECT_EQ(u.console().Grid().RowText(24), std::string(29, ' ') + "12345678");
}

TEST(PrinterTest, EndLineInPictureModePagesTheWindow) {
  TestEngine t;
  t.SetColumns(40);
  t.engine().state().SetFlag(kPicturesFlag, kTrue);
  t.console().SetCursor(21, 1);
  for (const char* text : {"one", "two", "three", "four"}) {
    PrintWrapped(t.engine(), text);
    EndLine(t.engine());
  }
  // The fourth line end was on row 24: the window was wiped and the cursor is back on 21.
  EXPECT_EQ(t.console().CursorRow(), 21);
  EXPECT_EQ(t.console().CursorColumn(), 1);
  for (int row = 21; row <= 24; ++row) EXPECT_EQ(t.console().Grid().RowText(row), "");
  EXPECT_EQ(t.Output(), "one\ntwo\nthree\nfour\n");
}

TEST(PrinterTest, EndLineWithoutPicturesScrollsOnTheBottomRow) {
  TestEngine t;
  t.SetColumns(40);
  t.console().SetCursor(24, 1);
  PrintWrapped(t.engine(), "last");
  EndLine(t.engine());
  EXPECT_EQ(t.console().CursorRow(), 24);
  EXPECT_EQ(t.console().Grid().RowText(23), "last");
}

TEST(PrinterTest, PageBreakDoesNothingInAFreshWindow) {
  TestEngine t;
  t.SetColumns(40);
  t.console().SetCursor(21, 1);
  PageBreak(t.engine());
  EXPECT_EQ(t.console().CursorRow(), 21);
  EXPECT_EQ(t.Output(), "");
}

TEST(PrinterTest, PageBreakIn80ColumnsCoversTwoRows) {
  TestEngine t;
  t.SetColumns(80);
  t.console().SetCursor(22, 1);
  t.console().Write(std::string(80, 'x'));  // row 22 full, cursor at row 23
  t.console().Write("y");
  PageBreak(t.engine());
  // 159 blanks cover row 21 and the first 79 columns of row 22.
  EXPECT_EQ(t.console().Grid().RowText(22), std::string(79, ' ') + "x");
  EXPECT_EQ(t.console().Grid().RowText(23), "y");
}

TEST(PrinterTest, EchoGetsTheSameSegmentsButNoStepsBack) {
  TestEngine t;
  t.SetColumns(40);
  t.engine().game.PrinterEcho = true;
  PrintWrapped(t.engine(), "a lamp,");
  PrintWrapped(t.engine(), "\\\\.");
  EndLine(t.engine());
  EXPECT_EQ(t.printer().text, "a lamp, . \n");
  EXPECT_EQ(t.console().Grid().RowText(1), "a lamp.");
}

TEST(PrinterTest, NumberForm) {
  EXPECT_EQ(NumberForm(5), " 5");
  EXPECT_EQ(NumberForm(0), " 0");
  EXPECT_EQ(NumberForm(-12), "-12");
  EXPECT_EQ(NumberForm(-32768), "-32768");
}

}  // namespace
}  // namespace talework
