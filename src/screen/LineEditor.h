#pragma once
// The editing of one typed line in a front-end that sees single keys: a text with a caret,
// and a history of the lines entered during the run. Pure state, so every front-end edits
// the same way and the tests need no window.

#include <cstdint>
#include <string>
#include <vector>

namespace talework {

// The keys of line editing. Every front-end that sees single keys maps its keys to these
// (Ctrl-A/E as Home/End, Ctrl-K/U/W as the kills, Tab as Complete, Ctrl+Z as Undo where
// the front-end does not leave it to the terminal). New keys go before Enter, which stays
// last: the browser page sends keys by their number.
enum class EditKey {
  Character,
  Left,
  Right,
  Home,
  End,
  Backspace,
  Delete,
  Up,
  Down,
  KillToEnd,     // Ctrl-K: delete from the caret to the end of the line
  KillToStart,   // Ctrl-U: delete from the start of the line to the caret
  KillWordBack,  // Ctrl-W: delete the word before the caret
  Complete,      // Tab: complete the word before the caret from the game's vocabulary
  Undo,          // Ctrl+Z: take back the last command (the typed line #UNDO)
  Enter,
};

class LineEditor {
 public:
  explicit LineEditor(std::size_t maxLength = 255) : maxLength_(maxLength) {}

  // Starts a new line (the history is kept).
  void Begin();
  // Applies one key; `byte` is the typed character (code page 437) for EditKey::Character.
  // Returns true when the key was Enter: the line is complete and goes into the history.
  bool Apply(EditKey key, std::uint8_t byte = 0);

  // Puts `line` into the history as if it had been typed (a line replayed from a file).
  void Remember(const std::string& line);

  const std::string& Text() const { return text_; }
  std::size_t Caret() const { return caret_; }

 private:
  void Recall(std::size_t index);

  std::size_t maxLength_ = 255;
  std::string text_;
  std::size_t caret_ = 0;
  std::vector<std::string> history_;
  std::size_t historyIndex_ = 0;  // history_.size() while editing a new line
  std::string draft_;             // the new line while the history is browsed
};

}  // namespace talework
