#pragma once
// The indexes of a database's tables that the engine keeps beside it: where each rule of the
// action table begins and ends (built by the rule scan, rules/RuleIndex.h) and which
// vocabulary entries can hold a word (built by the parser, parser/WordIndex.h). Each is
// asked for when a game starts with a database (StartGame) and built when first used; an
// engine whose tables were put in place any other way (the tests, the fuzz targets) has none
// and searches the tables themselves, with the same answers.

#include <array>
#include <cstdint>

#include "world/World.h"

namespace talework {

// A rule takes at least six integers (header, verb, noun, one condition word, a command),
// and no rule ends before the sixth integer from its start.
constexpr int kMaxIndexedRules = (kMaxActionIndex + 1) / 6 + 1;

struct RuleIndex {
  bool requested = false;  // asked for by the game start, not yet built
  bool built = false;
  int lastActionIndex = -1;  // of the table it was built from
  int count = 0;
  // Rule i begins at start[i] (its header); passing over it leaves ScanPos at end[i]. Its
  // verb, and how many integers its verb and noun take (2 to 4).
  std::array<Int16, kMaxIndexedRules> start{};
  std::array<Int16, kMaxIndexedRules> end{};
  std::array<Int16, kMaxIndexedRules> verb{};
  std::array<std::uint8_t, kMaxIndexedRules> valueIntegers{};
  int lastFound = 0;  // where the previous look-up found its rule: usually the next is near
};

// The entries of one table of `Entries` texts that hold a comma followed by each first
// letter: A to Z, and one group for every other byte. A word matches an entry only where a
// comma in the entry is followed by the word, so an entry in no group of the word's first
// letter cannot hold it.
template <std::size_t Entries>
struct EntryGroups {
  static constexpr std::size_t kGroups = 27;
  static constexpr std::size_t kWords = (Entries + 63) / 64;
  std::array<std::array<std::uint64_t, kWords>, kGroups> entries{};

  static std::size_t Group(char first) {
    return first >= 'A' && first <= 'Z' ? static_cast<std::size_t>(first - 'A') : kGroups - 1;
  }
};

struct WordIndex {
  bool requested = false;  // asked for by the game start, not yet built
  bool built = false;
  // The highest entries of the tables it was built from.
  Int16 lastVerb = -1;
  Int16 lastNoun = -1;
  Int16 lastPrep = -1;
  Int16 lastAdverb = -1;
  EntryGroups<kMaxVerb + 1> verbs;
  EntryGroups<kMaxNoun + 1> nouns;
  EntryGroups<kMaxPrep + 1> preps;
  EntryGroups<kMaxAdverb + 1> adverbs;
};

// Asks for the index of a database just taken into the engine: it is built when first used.
inline void RequestRuleIndex(RuleIndex& index) {
  index.requested = true;
  index.built = false;
}
inline void RequestWordIndex(WordIndex& index) {
  index.requested = true;
  index.built = false;
}

}  // namespace talework
