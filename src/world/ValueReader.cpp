#include "world/ValueReader.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/MessageText.h"

namespace talework {
namespace {

constexpr char kEndOfFile = 26;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A value in a message: its first 20 characters, control bytes escaped.
std::string Quote(std::string_view text) {
  std::string shown = QuotedForMessage(text.substr(0, 20));
  if (text.size() > 20) shown.insert(shown.size() - 1, "...");
  return shown;
}

}  // namespace

ValueReader::ValueReader(std::string_view fileName, std::string_view bytes)
    : fileName_(fileName), bytes_(bytes) {
  const auto eof = bytes_.find(kEndOfFile);
  if (eof != std::string_view::npos) bytes_ = bytes_.substr(0, eof);
}

std::string ValueName::Text() const {
  if (row_ < 0) return std::string(text_);
  return std::string(text_) + ", row " + std::to_string(row_);
}

void ValueReader::Fail(const ValueName& what, std::string_view problem) const {
  throw DatabaseError(EscapedForTerminal(fileName_) + " line " + std::to_string(valueLine_) + ": " +
                      what.Text() + ": " + std::string(problem));
}

void ValueReader::ConsumeSeparator() {
  SkipBlanks();
  if (Ended()) return;
  if (Peek() == ',') {
    ++pos_;
  } else if (Peek() == '\r') {
    ++pos_;
    if (Peek() == '\n') ++pos_;
    ++line_;
  } else if (Peek() == '\n') {
    ++pos_;
    ++line_;
  }
  // Anything else begins the next value: two numbers may share a line, separated by blanks.
}

std::size_t ValueReader::FindStop(std::size_t from, char stop) const {
  const char* const data = bytes_.data();
  const std::size_t size = bytes_.size();
  while (from < size && data[from] != stop && data[from] != '\r' && data[from] != '\n') ++from;
  return from;
}

std::size_t ValueReader::FindClosingQuote(std::size_t from) const {
  // Nearly all of a database's text bytes are in quoted texts: searched for with memchr,
  // the quote first and then a line end before it. The quote found is the one that ends a
  // well-formed text, so the search is never longer than the text, but in an error.
  const char* const begin = bytes_.data() + from;
  const auto length = static_cast<std::size_t>(bytes_.size() - from);
  const void* quote = std::memchr(begin, '"', length);
  std::size_t end = quote ? static_cast<std::size_t>(static_cast<const char*>(quote) - begin) : length;
  for (const char lineEnd : {'\n', '\r'}) {
    if (const void* hit = std::memchr(begin, lineEnd, end))
      end = static_cast<std::size_t>(static_cast<const char*>(hit) - begin);
  }
  return from + end;
}

bool ValueReader::AtEnd() const {
  for (std::size_t i = pos_; i < bytes_.size(); ++i) {
    if (!IsBlank(bytes_[i]) && bytes_[i] != '\r' && bytes_[i] != '\n') return false;
  }
  return true;
}

Int16 ValueReader::ReadInteger(const ValueName& what) {
  // Nearly every integer is one to five plain digits before a comma or a line end: read
  // those and their separator here. Anything else (blanks, a sign, a sixth digit, a stray
  // character, the end) takes the full path.
  const char* const data = bytes_.data();
  const std::size_t size = bytes_.size();
  std::size_t end = pos_;
  int quick = 0;
  for (const std::size_t limit = std::min(pos_ + 5, size); end < limit; ++end) {
    const unsigned digit = static_cast<unsigned char>(data[end]) - unsigned{'0'};
    if (digit > 9) break;
    quick = quick * 10 + static_cast<int>(digit);
  }
  if (end > pos_ && end < size && quick <= 32767) {
    const char next = data[end];
    if (next == ',' || next == '\n' || next == '\r') {
      valueLine_ = line_;
      pos_ = end + 1;
      if (next != ',') {
        if (next == '\r' && pos_ < size && data[pos_] == '\n') ++pos_;
        ++line_;
      }
      return static_cast<Int16>(quick);
    }
  }
  return ReadIntegerFully(what);
}

Int16 ValueReader::ReadIntegerFully(const ValueName& what) {
  SkipBlanks();
  valueLine_ = line_;
  if (Ended()) Fail(what, "the file ends here, an integer was expected");
  const std::size_t start = pos_;
  while (!Ended() && !IsBlank(Peek()) && Peek() != ',' && !AtLineEnd()) ++pos_;
  std::string_view token = bytes_.substr(start, pos_ - start);
  if (token.empty()) Fail(what, "expected an integer, found an empty value");
  std::string_view digits = token;
  // One sign at the most: from_chars would take the '-' of "+-5" after a dropped '+'.
  if (digits.front() == '+' && digits.size() > 1 && digits[1] != '-') digits.remove_prefix(1);
  long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error == std::errc::invalid_argument || end != digits.data() + digits.size()) {
    Fail(what, "expected an integer, found " + Quote(token));
  }
  if (error == std::errc::result_out_of_range || value < -32768 || value > 32767) {
    Fail(what, "the integer " + std::string(token) + " is outside -32768 to 32767");
  }
  ConsumeSeparator();
  return static_cast<Int16>(value);
}

std::string ValueReader::ReadText(const ValueName& what) {
  SkipBlanks();
  valueLine_ = line_;
  if (Ended()) Fail(what, "the file ends here, a text was expected");
  std::string text;
  if (Peek() == '"') {
    const std::size_t start = pos_ + 1;
    pos_ = FindClosingQuote(start);
    if (Peek() != '"') Fail(what, "a quoted text must end with a double quote on the same line");
    text.assign(bytes_.substr(start, pos_ - start));
    // Whatever stands between the closing quote and the separator is not part of the text.
    pos_ = FindStop(pos_ + 1, ',');
  } else {
    const std::size_t start = pos_;
    pos_ = FindStop(start, ',');
    std::size_t end = pos_;
    while (end > start && IsBlank(bytes_[end - 1])) --end;
    text.assign(bytes_.substr(start, end - start));
  }
  if (text.size() > kMaxTextLength) {
    Fail(what, "the text has " + std::to_string(text.size()) + " characters, at most 255 are allowed");
  }
  ConsumeSeparator();
  return text;
}

}  // namespace talework
