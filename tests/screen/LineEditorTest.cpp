/*
 * Drives the line editor with keys alone, without a screen, and checks the text and caret they
 * leave. Begin starts each line, and an editor kept across several lines carries the history that
 * Up and Down walk through.
 */
#include "screen/LineEditor.h"

#include <gtest/gtest.h>

namespace talework {
namespace {

void Type(LineEditor& editor, const std::string& text) {
  for (char c : text) editor.Apply(EditKey::Character, static_cast<std::uint8_t>(c));
}

TEST(LineEditorTest, EditsAtTheCaret) {
  LineEditor editor;
  editor.Begin();
  Type(editor, "TAKE LMP");
  editor.Apply(EditKey::Left);
  editor.Apply(EditKey::Left);
  Type(editor, "A");
  EXPECT_EQ(editor.Text(), "TAKE LAMP");
  editor.Apply(EditKey::Home);
  editor.Apply(EditKey::Delete);
  editor.Apply(EditKey::Backspace);  // nothing before the caret
  EXPECT_EQ(editor.Text(), "AKE LAMP");
  editor.Apply(EditKey::End);
  editor.Apply(EditKey::Backspace);
  EXPECT_EQ(editor.Text(), "AKE LAM");
  EXPECT_EQ(editor.Caret(), 7u);
  // The caret already stands after the last of the seven characters, so Right must leave it there.
  editor.Apply(EditKey::Right);
  EXPECT_EQ(editor.Caret(), 7u);
  EXPECT_TRUE(editor.Apply(EditKey::Enter));
}

TEST(LineEditorTest, KillsAsInAShell) {
  struct Case {
    EditKey key;
    std::size_t caret;
    const char* text;
    std::size_t caretAfter;
  };
  // Caret 5 is before the D of DOOR and 11 before the W of WITH. From 11 the word kill takes both
  // blanks as well as DOOR, which leaves the caret at 5; from 0 it has nothing to take.
  for (const Case& c :
       {Case{EditKey::KillToEnd, 5, "OPEN ", 5}, Case{EditKey::KillToStart, 5, "DOOR  WITH KEY", 0},
        Case{EditKey::KillWordBack, 11, "OPEN WITH KEY", 5},
        Case{EditKey::KillWordBack, 0, "OPEN DOOR  WITH KEY", 0}}) {
    LineEditor editor;
    editor.Begin();
    Type(editor, "OPEN DOOR  WITH KEY");
    editor.Apply(EditKey::Home);
    for (std::size_t i = 0; i < c.caret; ++i) editor.Apply(EditKey::Right);
    editor.Apply(c.key);
    EXPECT_EQ(editor.Text(), c.text) << static_cast<int>(c.key) << " at " << c.caret;
    EXPECT_EQ(editor.Caret(), c.caretAfter) << static_cast<int>(c.key) << " at " << c.caret;
  }
}

TEST(LineEditorTest, HistoryBrowsesEarlierLinesAndKeepsTheDraft) {
  LineEditor editor;
  for (const char* line : {"LOOK", "TAKE LAMP", "TAKE LAMP"}) {
    editor.Begin();
    Type(editor, line);
    editor.Apply(EditKey::Enter);
  }
  editor.Begin();
  Type(editor, "DR");
  editor.Apply(EditKey::Up);
  EXPECT_EQ(editor.Text(), "TAKE LAMP");
  editor.Apply(EditKey::Up);
  EXPECT_EQ(editor.Text(), "LOOK");  // a repeated line is kept once
  editor.Apply(EditKey::Up);
  EXPECT_EQ(editor.Text(), "LOOK");
  // Two steps down pass TAKE LAMP and return to the unfinished DR, with the caret at its end.
  editor.Apply(EditKey::Down);
  editor.Apply(EditKey::Down);
  EXPECT_EQ(editor.Text(), "DR");
  EXPECT_EQ(editor.Caret(), 2u);
}

TEST(LineEditorTest, StopsAtItsLength) {
  LineEditor editor(3);
  editor.Begin();
  // D and E arrive when all three places are taken, and are dropped.
  Type(editor, "ABCDE");
  EXPECT_EQ(editor.Text(), "ABC");
}

}  // namespace
}  // namespace talework
