/*
 * Shortens a room's text to a map label by narrowing views of it and copying characters only at
 * the end. RoomLabel cuts the text to its first clause and splits it with Words; OpeningLength
 * then says how many leading words to drop and WordsToKeep how many of the rest to keep. The word
 * views point into the caller's text, which must outlive the call. No state is kept between calls.
 */
#include "map/RoomLabel.h"

#include <algorithm>
#include <array>
#include <vector>

namespace talework {
namespace {

// Openings that say only where the player is, matched word by word, case aside.
constexpr std::array<std::string_view, 9> kOpenings = {
    "you are", "you're", "you stand", "you lie", "you sit", "you find yourself", "you float", "i'm", "i am"};
constexpr std::array<std::string_view, 3> kPlaceWords = {"in", "on", "at"};
constexpr std::array<std::string_view, 3> kArticles = {"a", "an", "the"};
// Words that join a place's name to the rest of its description: a label is best cut
// just before one.
constexpr std::array<std::string_view, 34> kJoiningWords = {
    "of",      "on",     "in",     "at",    "by",      "with",  "before", "behind", "beside",
    "under",   "over",   "near",   "among", "and",     "or",    "whose",  "which",  "that",
    "where",   "to",     "from",   "into",  "through", "above", "below",  "beyond", "between",
    "outside", "inside", "across", "along", "around",  "for",   "but"};

// Changes only A to Z, so code page 437 letters above 127 compare by exact byte.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first because std::equal reads as many characters of b as a has.
bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

template <std::size_t N>
bool OneOf(std::string_view word, const std::array<std::string_view, N>& words) {
  return std::any_of(words.begin(), words.end(), [word](std::string_view w) { return SameWord(word, w); });
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ' ') ++pos;
    if (pos > start) words.push_back(text.substr(start, pos - start));
  }
  return words;
}

// How many leading words an opening phrase takes ("You are in a" takes four), or 0.
std::size_t OpeningLength(const std::vector<std::string_view>& words) {
  std::size_t skip = 0;
  for (std::string_view opening : kOpenings) {
    const std::vector<std::string_view> phrase = Words(opening);
    // A phrase longer than the text would make the comparison below read past the last word.
    if (phrase.size() > words.size()) continue;
    if (std::equal(phrase.begin(), phrase.end(), words.begin(), SameWord)) {
      skip = phrase.size();
      break;
    }
  }
  // A place word goes only after a matched opening, while an article goes even without one: "at
  // the gate" keeps all three words, "the gate" becomes "gate".
  if (skip > 0 && skip < words.size() && OneOf(words[skip], kPlaceWords)) ++skip;
  if (skip < words.size() && OneOf(words[skip], kArticles)) ++skip;
  return skip < words.size() ? skip : 0;  // never drop every word
}

std::size_t JoinedLength(const std::vector<std::string_view>& words, std::size_t count) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < count; ++i) length += words[i].size() + (i > 0 ? 1 : 0);
  return length;
}

// How many words to keep so the label fits kRoomLabelMax.
std::size_t WordsToKeep(const std::vector<std::string_view>& words) {
  std::size_t fitting = 0;
  while (fitting < words.size() && JoinedLength(words, fitting + 1) <= kRoomLabelMax) ++fitting;
  if (fitting == words.size()) return fitting;
  // words[keep] is the first word left out, a valid index since fitting is below the word count
  // here. For "lamp room at the top of the tower" six words fit (23 characters); words[6] is
  // "the", words[5] is "of", so five are kept. Stopping at 1 keeps a leading joining word from
  // emptying the label.
  for (std::size_t keep = fitting; keep >= 1; --keep) {
    if (OneOf(words[keep], kJoiningWords)) return keep;
  }
  // Stays 0 when even the first word is too long, which tells RoomLabel to cut inside that word.
  std::size_t keep = fitting;
  while (keep > 1 && (OneOf(words[keep - 1], kJoiningWords) || OneOf(words[keep - 1], kArticles))) --keep;
  return keep;
}

}  // namespace

std::string RoomLabel(std::string_view text) {
  if (!text.empty() && text.front() == '*') text.remove_prefix(1);
  const std::size_t end = text.find_first_of(".,;:!?");
  if (end != std::string_view::npos) text = text.substr(0, end);
  std::vector<std::string_view> words = Words(text);
  words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(OpeningLength(words)));
  // Reached when the text is blank or has no word before its first punctuation mark; the front()
  // calls below need a word.
  if (words.empty()) return {};
  std::string label;
  const std::size_t keep = WordsToKeep(words);
  if (keep == 0) {
    label = std::string(words.front().substr(0, kRoomLabelMax));
  } else {
    for (std::size_t i = 0; i < keep; ++i) {
      if (i > 0) label += ' ';
      label += words[i];
    }
  }
  if (label.front() >= 'a' && label.front() <= 'z')
    label.front() = static_cast<char>(label.front() - 'a' + 'A');
  return label;
}

}  // namespace talework
