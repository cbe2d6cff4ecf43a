/*
 * Cuts the text before the caret at its last blank, upper-cases the tail as the prefix, and lets
 * what precedes it choose the tables AddWords searches. The gathered matches are then sorted and
 * stripped of repeats.
 */
#include "parser/Completion.h"

#include <algorithm>

namespace talework {
namespace {

// Adds the synonyms of the entries 0 to `last` of `table` that begin with `prefix`.
template <std::size_t N>
void AddWords(const std::array<std::string, N>& table, Int16 last, std::string_view prefix,
              std::vector<std::string>& words) {
  // A negative last entry gives an empty loop; one past the table stops at its final entry.
  const int end = std::clamp<int>(last, -1, static_cast<int>(N) - 1);
  for (int entry = 0; entry <= end; ++entry) {
    const std::string& text = table[static_cast<std::size_t>(entry)];
    std::size_t start = 0;
    while (start < text.size()) {
      // Without the min, a missing mark would give npos, and stop + 1 would wrap to 0 and loop
      // forever. ",BRASSKEY,KEY#," yields BRASSKEY and KEY.
      const std::size_t stop = std::min(text.find_first_of(",#*", start), text.size());
      const std::string_view word = std::string_view(text).substr(start, stop - start);
      if (!word.empty() && word.substr(0, prefix.size()) == prefix) words.emplace_back(word);
      start = stop + 1;
    }
  }
}

}  // namespace

std::vector<std::string> CompletionChoices(const Database& db, std::string_view beforeCaret) {
  const std::size_t blank = beforeCaret.find_last_of(' ');
  const std::size_t wordStart = blank == std::string_view::npos ? 0 : blank + 1;
  std::string prefix(beforeCaret.substr(wordStart));
  for (char& c : prefix) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // Leading blanks don't count: "  TA" still completes a verb, while "TAKE " offers the other
  // classes.
  const bool firstWord = beforeCaret.substr(0, wordStart).find_first_not_of(' ') == std::string_view::npos;
  std::vector<std::string> words;
  if (firstWord) {
    AddWords(db.VerbWords, db.LastVerb, prefix, words);
  } else {
    AddWords(db.NounWords, db.LastNoun, prefix, words);
    AddWords(db.PrepWords, db.LastPrep, prefix, words);
    AddWords(db.AdverbWords, db.LastAdverb, prefix, words);
  }
  // Sorting must come first, because unique drops only adjacent repeats.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

}  // namespace talework
