/*
 * Turns the lines a front-end delivers into console input. ReadLine cuts and echoes what NextLine
 * gives, and ReadNumber repeats it until ParseWholeNumber accepts the answer. The end of input
 * leaves both as the exception InputEnded.
 */
#include "platform/GridConsole.h"

#include <charconv>

namespace talework {

std::string GridConsole::ReadLine(bool questionMark) {
  if (questionMark) grid_.Write("? ");
  std::optional<std::string> line = NextLine();
  if (!line) throw InputEnded{};
  if (line->size() > kMaxLineLength) line->resize(kMaxLineLength);
  grid_.Write(*line);
  grid_.WriteLineEnd();
  LineEchoed();
  return *line;
}

int GridConsole::ReadNumber() {
  for (;;) {
    const std::string line = ReadLine(true);
    if (const std::optional<int> number = ParseWholeNumber(line)) return *number;
    grid_.Write("Please answer with a whole number.");
    grid_.WriteLineEnd();
  }
}

std::optional<int> ParseWholeNumber(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  text.remove_suffix(text.size() - (text.find_last_not_of(' ') + 1));
  // from_chars takes a minus sign but no plus, so a plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" stops at the letter and is refused.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < -32768 || value > 32767) return std::nullopt;
  return value;
}

}  // namespace talework
