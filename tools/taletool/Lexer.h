#pragma once
// Cutting a line of adventure source into tokens. A token is a word (a run of characters
// that are not blanks, double quotes or semicolons) or a text in double quotes. A semicolon
// outside a text starts a comment that runs to the end of the line.

#include <string>
#include <string_view>
#include <vector>

namespace talework::tool {

struct Token {
  enum class Type { Word, Text };
  Type type = Type::Word;
  std::string text;  // a text without its quotes
  int column = 1;    // 1-based byte column of the token's first character
};

struct LexedLine {
  std::vector<Token> tokens;
  // Problems found in the line, each with its column.
  std::vector<std::pair<int, std::string>> errors;
};

// Tokens of one line (without its line end), in `lexed`, which is filled afresh; its
// buffers are kept, so that a file's lines reuse them.
void LexLine(std::string_view line, LexedLine& lexed);

// True for a name the source may declare: a letter or underscore, then letters, digits and
// underscores.
bool IsName(std::string_view text);
// Reads a decimal integer with an optional sign; false when `text` is not one or lies
// outside the range of a long.
bool ParseInteger(std::string_view text, long& value);

}  // namespace talework::tool
