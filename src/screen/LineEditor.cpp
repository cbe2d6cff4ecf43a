/*
 * Turns keys into changes of one text and its caret, and keeps entered lines for recall. The caret
 * stays between 0 and the text's length, which the inserts and erases rely on. Remember can
 * lengthen the history without moving historyIndex_, so Begin has to follow Enter before the next
 * line is edited.
 */
#include "screen/LineEditor.h"

namespace talework {

void LineEditor::Begin() {
  text_.clear();
  caret_ = 0;
  historyIndex_ = history_.size();
  draft_.clear();
}

void LineEditor::Recall(std::size_t index) {
  // Only a step away from the new line saves the draft. With two entries, Up saves it and shows
  // entry 1; Down then reaches index 2 and brings it back. Changes made to a recalled entry are
  // dropped by the next step.
  if (historyIndex_ == history_.size()) draft_ = text_;
  historyIndex_ = index;
  text_ = index == history_.size() ? draft_ : history_[index];
  caret_ = text_.size();
}

void LineEditor::Remember(const std::string& line) {
  if (!line.empty() && (history_.empty() || history_.back() != line)) history_.push_back(line);
}

bool LineEditor::Apply(EditKey key, std::uint8_t byte) {
  switch (key) {
    case EditKey::Character:
      if (text_.size() < maxLength_) {
        text_.insert(caret_, 1, static_cast<char>(byte));
        ++caret_;
      }
      break;
    case EditKey::Left:
      if (caret_ > 0) --caret_;
      break;
    case EditKey::Right:
      if (caret_ < text_.size()) ++caret_;
      break;
    case EditKey::Home:
      caret_ = 0;
      break;
    case EditKey::End:
      caret_ = text_.size();
      break;
    case EditKey::Backspace:
      if (caret_ > 0) text_.erase(--caret_, 1);
      break;
    case EditKey::Delete:
      if (caret_ < text_.size()) text_.erase(caret_, 1);
      break;
    case EditKey::Up:
      if (historyIndex_ > 0) Recall(historyIndex_ - 1);
      break;
    case EditKey::Down:
      if (historyIndex_ < history_.size()) Recall(historyIndex_ + 1);
      break;
    case EditKey::KillToEnd:
      text_.erase(caret_);
      break;
    case EditKey::KillToStart:
      text_.erase(0, caret_);
      caret_ = 0;
      break;
    case EditKey::KillWordBack: {
      // As in a shell: the blanks before the caret, then the word before them.
      std::size_t start = caret_;
      while (start > 0 && text_[start - 1] == ' ') --start;
      while (start > 0 && text_[start - 1] != ' ') --start;
      // For "take lamp" and two blanks with the caret at 11, start goes to 9, then 5, and "take "
      // remains.
      text_.erase(start, caret_ - start);
      caret_ = start;
      break;
    }
    case EditKey::Complete:  // the console completes from the game's words (it knows them)
    case EditKey::Undo:      // the console turns it into the typed line #UNDO
      break;
    case EditKey::Enter:
      Remember(text_);
      return true;
  }
  return false;
}

}  // namespace talework
