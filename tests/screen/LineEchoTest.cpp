/*
 * Checks that a line being edited shows correctly on a 40-column grid. Keys go to the line echo,
 * which is built on both the grid and the editor; the tests then read back the row text, the caret
 * position and, after Finish, the returned line and the grid's cursor.
 */
#include "screen/LineEcho.h"

#include <gtest/gtest.h>

namespace talework {
namespace {

void Type(LineEcho& line, const std::string& text) {
  for (char c : text) line.Apply(EditKey::Character, static_cast<std::uint8_t>(c));
}

TEST(LineEchoTest, EchoesTheEditedLineAndWipesWhatItNoLongerCovers) {
  ScreenGrid grid(40);
  LineEditor editor;
  grid.SetCursor(5, 1);
  grid.Write("Name");
  LineEcho line(grid, editor, true);
  Type(line, "LXOK");
  // Two steps left put the caret between X and O, so Backspace removes the X and the typed O makes
  // LOOK.
  line.Apply(EditKey::Left);
  line.Apply(EditKey::Left);
  line.Apply(EditKey::Backspace);
  Type(line, "O");
  EXPECT_EQ(grid.RowText(5), "Name? LOOK");
  EXPECT_EQ(line.CaretRow(), 5);
  EXPECT_EQ(line.CaretColumn(), 9);  // after the O typed into "LOK"
  line.Apply(EditKey::End);
  line.Apply(EditKey::Backspace);
  line.Apply(EditKey::Backspace);
  EXPECT_EQ(grid.RowText(5), "Name? LO");
  EXPECT_TRUE(line.Apply(EditKey::Enter));
  EXPECT_EQ(line.Finish(), "LO");
  EXPECT_EQ(grid.CursorRow(), 6);
  EXPECT_EQ(grid.CursorColumn(), 1);
}

TEST(LineEchoTest, ALineThatScrollsTheScreenKeepsItsCaretOnItsText) {
  ScreenGrid grid(40);
  LineEditor editor;
  grid.SetCursor(24, 31);
  LineEcho line(grid, editor, false);
  Type(line, "ABCDEFGHIJKLMNO");  // ten on row 24, five wrap onto a new row
  EXPECT_EQ(grid.RowText(23).substr(30), "ABCDEFGHIJ");
  EXPECT_EQ(grid.RowText(24), "KLMNO");
  EXPECT_EQ(line.CaretRow(), 24);
  EXPECT_EQ(line.CaretColumn(), 6);
  line.Apply(EditKey::Home);
  EXPECT_EQ(line.CaretRow(), 23);
  EXPECT_EQ(line.CaretColumn(), 31);
  // Without the A the text closes up across the row break: K moves up to column 40 of row 23, and
  // the old O at the end of row 24 must be blanked.
  line.Apply(EditKey::Delete);
  EXPECT_EQ(grid.RowText(24), "LMNO");
  EXPECT_EQ(line.Finish(), "BCDEFGHIJKLMNO");
  // Enter scrolls once more, as after any line typed on the bottom row.
  EXPECT_EQ(grid.RowText(23), "LMNO");
  EXPECT_EQ(grid.CursorRow(), 24);
  EXPECT_EQ(grid.CursorColumn(), 1);
}

}  // namespace
}  // namespace talework
