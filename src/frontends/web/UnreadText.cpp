#include "frontends/web/UnreadText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "screen/TextStream.h"

namespace talework {

int WrappedLines(std::string_view text, int columns) {
  const std::size_t width = static_cast<std::size_t>(std::max(1, columns));
  int lines = 1;
  std::size_t used = 0;  // characters on the current line
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t word = text.find_first_not_of(' ', at);
    if (word == std::string_view::npos) break;  // trailing blanks hang past the line's end
    const std::size_t blanks = word - at;
    const std::size_t end = std::min(text.find(' ', word), text.size());
    const std::size_t length = end - word;
    if (used > 0 && used + blanks + length > width) {
      ++lines;
      used = length;
    } else {
      used += blanks + length;
    }
    for (; used > width; used -= width) ++lines;  // a word longer than the line
    at = end;
  }
  return lines;
}

namespace {

// The lines a paragraph takes in the pane, from byte `from` of its text on: the line that
// holds that byte counts whole, as it is in sight whole.
int ParagraphLines(const StreamParagraph& paragraph, std::size_t from, int columns) {
  if (paragraph.kind == StreamParagraph::Kind::Separator) return 1;
  std::string text = paragraph.text.substr(std::min(from, paragraph.text.size()));
  if (paragraph.hasTyped) text += paragraph.typed;
  return WrappedLines(text, columns) + (from > 0 ? 1 : 0);
}

}  // namespace

bool UnreadTextFits(const TextStream& stream, PaneCapacity capacity) {
  if (capacity.lines <= 0 || capacity.columns <= 0) return false;
  const std::uint64_t first = stream.FirstUnreadParagraph();
  const std::size_t offset = stream.FirstUnreadOffset();
  int lines = 0;
  const auto Add = [&](const StreamParagraph& paragraph) {
    lines += ParagraphLines(paragraph, paragraph.number == first ? offset : 0, capacity.columns);
    return lines <= capacity.lines;
  };
  const auto& paragraphs = stream.Paragraphs();
  // The unread paragraphs are the newest; the numbers of those kept follow one another.
  std::size_t index = paragraphs.size();
  if (!paragraphs.empty() && first >= paragraphs.front().number)
    index = static_cast<std::size_t>(
        std::min<std::uint64_t>(first - paragraphs.front().number, paragraphs.size()));
  else if (!paragraphs.empty())
    index = 0;  // the first unread one was dropped already: all that is kept is unread
  for (; index < paragraphs.size(); ++index) {
    if (!Add(paragraphs[index])) return false;
  }
  const StreamParagraph& open = stream.Open();
  return open.text.empty() || Add(open);
}

}  // namespace talework
