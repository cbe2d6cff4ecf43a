#pragma once
// Reading the values of a database or a saved game, one after the other.
//
// Value syntax: values are separated by a comma or a line end (CR LF, or LF alone). An
// integer is decimal with an optional sign, in the 16-bit range, blanks before it skipped.
// A text is quoted (up to the closing quote, commas and blanks kept) or bare (up to the
// next comma or line end, blanks before and after it dropped). Texts hold at most 255
// characters. A DOS end-of-file byte (26) ends the file.

#include <stdexcept>
#include <string>
#include <string_view>

#include "world/World.h"

namespace talework {

// A database that cannot be used; the text names the file, the line, the place in the
// file and what was expected there.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Names a value for an error report: a text ("header value 7 (MaxCarry)") or a table and a
// row ("the room table, row 3"). The name is put together only when a report is made, so
// reading a value costs nothing for its name.
class ValueName {
 public:
  ValueName(const char* text) : text_(text) {}
  ValueName(std::string_view text) : text_(text) {}
  ValueName(const std::string& text) : text_(text) {}
  ValueName(std::string_view table, long row) : text_(table), row_(row) {}
  std::string Text() const;

 private:
  std::string_view text_;
  long row_ = -1;  // -1: no row
};

// Reads the integers and texts of the value syntax one after the other. Shared by the
// database loader and the saved-game reader.
class ValueReader {
 public:
  ValueReader(std::string_view fileName, std::string_view bytes);

  // `what` names the value for an error report, for example "the room table, row 3".
  Int16 ReadInteger(const ValueName& what);
  std::string ReadText(const ValueName& what);
  // True when only blanks, line ends and the end-of-file byte remain.
  bool AtEnd() const;
  int Line() const { return line_; }
  // Reports a problem with the value just read, at the current line.
  [[noreturn]] void Fail(const ValueName& what, std::string_view problem) const;

 private:
  // ReadInteger for everything but plain digits and their separator.
  Int16 ReadIntegerFully(const ValueName& what);
  void SkipBlanks() {
    while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
  }
  bool AtLineEnd() const { return Peek() == '\r' || Peek() == '\n'; }
  void ConsumeSeparator();
  // The position of the first `stop`, CR or LF from `from` on (the end if there is none).
  std::size_t FindStop(std::size_t from, char stop) const;
  // The position of the first double quote, CR or LF from `from` on (the end if none).
  std::size_t FindClosingQuote(std::size_t from) const;
  char Peek() const { return pos_ < bytes_.size() ? bytes_[pos_] : '\0'; }
  bool Ended() const { return pos_ >= bytes_.size(); }

  std::string fileName_;
  std::string_view bytes_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int valueLine_ = 1;  // the line the value being read began on
};

}  // namespace talework
