#pragma once
// What the parser's files share: the built-in word lists and reading a stored word back
// from the normalised line.

#include <algorithm>
#include <string_view>

#include "parser/TypedLine.h"

namespace talework {

constexpr std::string_view kPronounList = ",IT,HIM,HER,THEM,";
constexpr std::string_view kAgainList = ",AGAIN,REPEAT,CONTINUE,";

// The text of the word stored at `position` of the word table, read from InputLine by its
// start (counted from 1) and length; empty outside the table or the line.
inline std::string_view StoredWord(const TypedLine& typed, int position) {
  if (position < 0 || position > kMaxWords) return {};
  const WordEntry& entry = typed.WordTable[static_cast<std::size_t>(position)];
  const std::string_view line = typed.InputLine;
  if (entry.WordStart < 1 || entry.WordLength < 0) return {};
  const auto start = static_cast<std::size_t>(entry.WordStart - 1);
  if (start >= line.size()) return {};
  return line.substr(start, static_cast<std::size_t>(entry.WordLength));
}

// The highest entry of a table to search: the database's highest index, kept within the
// table's capacity.
inline int SearchLimit(Int16 last, int capacity) {
  return std::min<int>(last, capacity);
}

}  // namespace talework
