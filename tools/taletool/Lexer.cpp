/*
 * Cuts a source line into word and text tokens in one pass from left to right, and tests single
 * words for being a name or an integer. Scanning ends at a comment or at the first faulty text, so
 * a line yields at most one error, while the tokens before it stay in the result.
 */
#include "taletool/Lexer.h"

#include <charconv>
#include <utility>

namespace talework::tool {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

void LexLine(std::string_view line, LexedLine& lexed) {
  lexed.tokens.clear();
  lexed.errors.clear();
  std::size_t i = 0;
  const auto column = [](std::size_t at) { return static_cast<int>(at) + 1; };
  while (i < line.size()) {
    const char c = line[i];
    // A CR left over from a CR LF line end counts as a blank.
    if (IsBlank(c) || c == '\r') {
      ++i;
    } else if (c == ';') {
      break;
    } else if (c == '"') {
      // A double quote inside a text is written twice: "He said ""no"" twice".
      std::string text;
      std::size_t close = i + 1;
      // Each round adds the piece up to the next quote; a doubled quote adds one quote and goes
      // on, so "a""b" becomes a"b.
      for (;;) {
        const std::size_t quote = line.find('"', close);
        if (quote == std::string_view::npos) {
          close = quote;
          break;
        }
        text += line.substr(close, quote - close);
        if (quote + 1 < line.size() && line[quote + 1] == '"') {
          text += '"';
          close = quote + 2;
          continue;
        }
        close = quote;
        break;
      }
      if (close == std::string_view::npos) {
        lexed.errors.emplace_back(column(i), "this text has no closing double quote on its line");
        break;
      }
      lexed.tokens.push_back({Token::Type::Text, std::move(text), column(i)});
      i = close + 1;
      if (i < line.size() && !IsBlank(line[i]) && line[i] != ';' && line[i] != '\r') {
        lexed.errors.emplace_back(column(close),
                                  "a blank must follow a text's closing double quote; a double quote "
                                  "inside a text is written twice (\"He said \"\"no\"\"\")");
        break;  // the rest of the line is the rest of the would-be text: one mistake, one message
      }
    } else {
      // A quote ends a word too, so a text may follow a word without a blank.
      const std::size_t start = i;
      while (i < line.size() && !IsBlank(line[i]) && line[i] != '"' && line[i] != ';' && line[i] != '\r') ++i;
      lexed.tokens.push_back({Token::Type::Word, std::string(line.substr(start, i - start)), column(start)});
    }
  }
}

bool IsName(std::string_view text) {
  if (text.empty() || !IsNameStart(text.front())) return false;
  for (char c : text) {
    if (!IsNameStart(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

bool ParseInteger(std::string_view text, long& value) {
  // from_chars takes a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up: 12x is refused, though value is then already 12.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace talework::tool
