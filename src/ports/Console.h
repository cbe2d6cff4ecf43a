#pragma once
// The text console the engine writes to and reads from: a grid of 25 rows of 40 or 80
// columns with a cursor, the keyboard, and the line and number input of the prompts.
// Rows and columns are counted from 1. Every front-end (plain, terminal, window) and the
// tests provide one; the screen model behind it is shared (see ScreenGrid).

#include <string>
#include <string_view>

namespace talework {

// Thrown by every input request once the player's input has ended (end of standard
// input, a closed window). The program catches it at the top, shows what is pending and
// ends normally; nothing in the engine loops waiting for input that cannot come.
struct InputEnded {};

// The screen's mode: 40 or 80 columns, with the graphics screen shown (40-column play) or
// the text screen alone.
struct ScreenMode {
  int columns = 40;
  bool graphics = false;
  bool operator==(const ScreenMode&) const = default;
};

class Console {
 public:
  static constexpr int kRows = 25;
  static constexpr int kBottomRow = 24;  // the last row text is written on; row 25 stays empty

  virtual ~Console() = default;

  // Switches the screen to `mode` (40 or 80 columns, with or without the graphics screen)
  // and clears it, the cursor at row 1, column 1.
  virtual void SetMode(ScreenMode mode) = 0;
  // The text screen alone in `columns`.
  void SetColumns(int columns) { SetMode(ScreenMode{columns, false}); }
  virtual int Columns() const = 0;

  // Blanks the whole screen and puts the cursor at row 1, column 1.
  virtual void ClearScreen() = 0;

  virtual int CursorRow() const = 0;
  virtual int CursorColumn() const = 0;
  // Moves the cursor; values outside the screen are clamped to it.
  virtual void SetCursor(int row, int column) = 0;

  // Writes bytes at the cursor (code page 437). After each byte the cursor advances; a byte
  // written in the last column moves it to column 1 of the next row, and on row 24 scrolls
  // rows 1 to 24 up by one instead.
  virtual void Write(std::string_view bytes) = 0;
  // Cursor to column 1 of the next row; on row 24 rows 1 to 24 scroll up.
  virtual void WriteLineEnd() = 0;
  // The same line end, written by the printer only because the next word no longer fits
  // the row: the screen shows it as any other, a view that flows the text anew joins the
  // two rows.
  virtual void WriteWrapBreak() { WriteLineEnd(); }
  // The printer's wrap break on the text window's last row in 40-column play, where the
  // window is paged (PageBreakWait, then wiped) instead of a line end being written: the
  // screen does not change; a view that flows the text anew joins the text before and
  // after it, as at WriteWrapBreak.
  virtual void NoteWrapBreak() {}
  // Writes `count` blanks from the cursor, wiping what they cover (the text window's page
  // break). Same cursor movement as Write.
  virtual void WriteBlanks(int count) = 0;

  virtual void Beep() = 0;
  // The title of the game being played (code page 437), once its database is loaded, for a
  // front-end to show where a player looks for it (a window's title bar).
  virtual void SetGameTitle(std::string_view /*title*/) {}
  // The program's own one-line hint for the question being asked (code page 437; empty:
  // none), such as how to take a fatal command back. It is no text of the game: a front-end
  // that can shows it where it hides nothing, a screen of rows and every record leave it out.
  virtual void ShowHint(std::string_view /*hint*/) {}
  // Waits for one key and discards it. Returns at once when no keyboard is attached.
  virtual void WaitKey() = 0;
  // The page break of the text window (it is full, or a prompt follows): the beep and the
  // wait for a key. A front-end whose text scrolls may answer it itself, without either,
  // while the player can still read everything written since their last key.
  virtual void PageBreakWait() {
    Beep();
    WaitKey();
  }

  // Reads one typed line (at most 255 bytes, code page 437). With `questionMark` the console
  // first writes "? ". The typed text is echoed at the cursor and Enter moves the cursor to
  // column 1 of the next row. Throws InputEnded when no more input can come.
  virtual std::string ReadLine(bool questionMark) = 0;
  // Writes "? " and reads a whole number in the signed 16-bit range; any other reply is
  // refused with a short message and asked again. Throws InputEnded.
  virtual int ReadNumber() = 0;
};

}  // namespace talework
