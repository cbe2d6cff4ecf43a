#pragma once
// Whether the text the player has not seen yet still fits the page's reading pane: while it
// does, the page answers the text window's page break itself and the game reads on without
// a key. The page tells how many lines of how many characters its pane holds (measured from
// its font, a little short of the truth); this flows the unread paragraphs into such lines
// as the pane does, word by word.

#include <string_view>

namespace talework {

class TextStream;

struct PaneCapacity {
  int lines = 0;
  int columns = 0;
};

// True when everything from the stream's first unread place on (the open paragraph too)
// fills at most `capacity.lines` lines of `capacity.columns` characters.
bool UnreadTextFits(const TextStream& stream, PaneCapacity capacity);

// How many lines of `columns` characters `text` takes when wrapped at its blanks (the
// blanks at a break vanish; a word longer than a line is broken); an empty text takes one.
int WrappedLines(std::string_view text, int columns);

}  // namespace talework
