// Normalising a typed line before it is cut into words: a space at each end, every 'S
// taken out, punctuation blanked, then the adventure's substitutions.
//
// A substitution entry is a comma-delimited list like ,PICK UP,GRAB,=TAKE,THE,: each
// element is a phrase of whole words; the text after the next "=" in the entry (up to its
// comma) replaces it, and a phrase with no "=" after it is deleted. An element beginning
// with "=" never matches, since "=" is blanked out of the line first.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "parser/Words.h"
#include "text/Printer.h"

namespace talework {
namespace {

// The characters blanked out of a typed line.
constexpr std::string_view kPunctuationTable = ".,;:!()?-'=";
constexpr auto kIsPunctuation = [] {
  std::array<bool, 256> marks{};
  for (const char mark : kPunctuationTable) marks[static_cast<unsigned char>(mark)] = true;
  return marks;
}();

// The longest normalised line: at most 255 characters of words between its two boundary
// spaces, so that a typed line of full length keeps all its words.
constexpr std::size_t kMaxNormalisedLength = kMaxTextLength + 2;

// A rule set whose replacements keep recreating their pattern through the neighbouring
// words could rewrite the line for ever; no sensible one needs anywhere near this many
// replacements of one phrase in a line of 257 characters.
constexpr int kMaxReplacementsPerPhrase = 10000;

// Turns every run of spaces into one space.
std::string CollapseSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// A line that grew too long keeps the whole words that fit and its closing space; the
// words that no longer fit are dropped from the end. No word is ever cut in two.
void LimitLength(std::string& line) {
  if (line.size() <= kMaxNormalisedLength) return;
  const std::size_t lastSpace = line.rfind(' ', kMaxNormalisedLength - 1);
  line.resize(lastSpace == std::string::npos ? 0 : lastSpace + 1);
}

// The replacement of the phrase that starts at `elementStart` in the entry: the text after
// the next "=" up to the following comma, or nothing when no "=" follows.
std::string_view ReplacementFor(std::string_view entry, std::size_t elementStart) {
  const std::size_t equals = entry.find('=', elementStart);
  if (equals == std::string_view::npos) return {};
  const std::size_t end = entry.find(',', equals);
  return entry.substr(equals + 1, (end == std::string_view::npos ? entry.size() : end) - equals - 1);
}

// Where the phrase stands as whole words at `from` or after: the index of the space before
// it, as line.find(" " + phrase + " ", from) gives it, without building that pattern.
std::size_t FindWholePhrase(std::string_view line, std::string_view phrase, std::size_t from) {
  // Most phrases are longer than a typed command: those need no search at all.
  if (phrase.size() + 2 > line.size()) return std::string_view::npos;
  for (std::size_t at = line.find(phrase, from + 1); at != std::string_view::npos;
       at = line.find(phrase, at + 1)) {
    const std::size_t end = at + phrase.size();
    if (line[at - 1] == ' ' && end < line.size() && line[end] == ' ') return at - 1;
  }
  return std::string_view::npos;
}

// Replaces the phrase wherever it stands as whole words. After each replacement the search
// starts again from the beginning of the line, so a replacement can complete a match with
// the words before it. A replacement that holds the phrase itself would match for ever;
// there each occurrence is replaced once and the search goes on after the replacement.
// The replacement is the one for the element at `elementStart` of `entry`. True when the
// phrase was found (and the line changed).
bool ReplacePhrase(std::string& line, std::string_view phrase, std::string_view entry,
                   std::size_t elementStart) {
  // Most phrases are not in the line: that costs one search and nothing else.
  std::size_t k = FindWholePhrase(line, phrase, 0);
  if (k == std::string::npos) return false;
  const std::string_view replacement = ReplacementFor(entry, elementStart);
  const std::size_t patternSize = phrase.size() + 2;
  const std::string spaced = CollapseSpaces(" " + std::string(replacement) + " ");
  const bool holdsItself = FindWholePhrase(spaced, phrase, 0) != std::string::npos;
  for (int count = 0; count < kMaxReplacementsPerPhrase && k != std::string::npos; ++count) {
    // The line's first k characters and the matched leading space, the replacement, then
    // the rest from the space that ended the match; double spaces are removed in both parts
    // and where they meet.
    const std::string head = CollapseSpaces(line.substr(0, k + 1) + std::string(replacement));
    const std::string tail = CollapseSpaces(std::string_view(line).substr(k + patternSize - 1));
    const bool joinOnSpace = !head.empty() && head.back() == ' ';
    line = head + (joinOnSpace ? tail.substr(1) : tail);
    LimitLength(line);
    k = FindWholePhrase(line, phrase, holdsItself ? head.size() - (joinOnSpace ? 1 : 0) : 0);
  }
  return true;
}

// The bytes that begin a word of the line: each byte right after a space. A phrase can stand
// in the line as whole words only where a space comes before it, so a phrase whose first
// byte is not among these is not in the line, and its entry need not be searched for it.
class WordStarts {
 public:
  explicit WordStarts(std::string_view line) {
    for (std::size_t i = 1; i < line.size(); ++i) {
      if (line[i - 1] != ' ') continue;
      const auto byte = static_cast<unsigned char>(line[i]);
      std::uint64_t& word = present_[byte / 64];
      const std::uint64_t bit = std::uint64_t{1} << (byte % 64);
      if ((word & bit) == 0) bytes_[count_++] = line[i];
      word |= bit;
    }
  }
  std::string_view Bytes() const { return {bytes_.data(), count_}; }

 private:
  std::array<std::uint64_t, 4> present_{};
  std::array<char, 256> bytes_{};
  std::size_t count_ = 0;
};

// Where the first element of `entry` at `from` or after begins whose first byte begins a
// word of the line; npos when there is none. Elements begin at the entry's second character
// and after every comma.
std::size_t NextCandidate(std::string_view entry, std::size_t from, const WordStarts& starts) {
  std::size_t first = std::string_view::npos;
  for (const char byte : starts.Bytes()) {
    for (std::size_t pos = entry.find(byte, from); pos < first; pos = entry.find(byte, pos + 1)) {
      if (pos == 1 || (pos > 1 && entry[pos - 1] == ',')) {
        first = pos;
        break;
      }
    }
  }
  return first;
}

// Applies one entry's phrases in order. Only the phrases whose first byte begins a word of
// the line are looked for: the others cannot match, so passing over them changes nothing.
// After a replacement the word starts are taken again for the phrases that follow.
void ApplySubstitution(std::string& line, std::string_view entry, WordStarts& starts) {
  // The elements are read from the entry's second character on; the first is its comma.
  for (std::size_t start = NextCandidate(entry, 1, starts); start != std::string_view::npos;) {
    std::size_t end = entry.find(',', start);
    if (end == std::string_view::npos) end = entry.size();
    const std::string_view element = entry.substr(start, end - start);
    // An empty element names no phrase (it would match a double space instead).
    if (!element.empty() && element.front() != '=' && ReplacePhrase(line, element, entry, start)) {
      starts = WordStarts(line);
    }
    start = NextCandidate(entry, end + 1, starts);
  }
}

}  // namespace

std::string NormaliseInput(Engine& engine, std::string_view typed) {
  std::string line = " ";
  line.reserve(typed.size() + 2);
  line += typed;
  line += ' ';
  LimitLength(line);
  for (std::size_t at = line.find("'S"); at != std::string::npos; at = line.find("'S")) line.erase(at, 2);
  // Each mark becomes a blank, so the order of the table does not matter: one pass does it.
  for (char& c : line) {
    if (kIsPunctuation[static_cast<unsigned char>(c)]) c = ' ';
  }
  const Database& db = engine.db();
  const int last = SearchLimit(db.LastSubstitution, kMaxSubstitution);
  WordStarts starts(line);
  for (int entry = 0; entry <= last; ++entry) ApplySubstitution(line, At(db.Substitutions, entry), starts);
  if (engine.settings.DebugLevel != 0) {
    PrintWrapped(engine, line);
    EndLine(engine);
  }
  return line;
}

}  // namespace talework
