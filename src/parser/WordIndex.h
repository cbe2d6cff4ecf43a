#pragma once
// Which vocabulary entries can hold a word, by the word's first letter: a word matches an
// entry only where a comma in the entry is followed by the word, so an entry in which no
// comma is followed by that letter cannot hold it and is not searched. The entries that can
// are still searched as always, lowest first, so the index changes no answer.
//
// The index is asked for when a game starts with a database (StartGame) and built the first
// time a word is looked up after that; an engine whose tables were put in place any other
// way (the tests, the fuzz targets) searches every entry.

#include <array>
#include <cstdint>
#include <string>

#include "world/World.h"

namespace talework {

// The entries of one table of `Entries` texts that hold a comma followed by each first
// letter: A to Z, and one group for every other byte.
template <std::size_t Entries>
struct EntryGroups {
  static constexpr std::size_t kGroups = 27;
  static constexpr std::size_t kWords = (Entries + 63) / 64;
  std::array<std::array<std::uint64_t, kWords>, kGroups> entries{};

  static std::size_t Group(char first) {
    return first >= 'A' && first <= 'Z' ? static_cast<std::size_t>(first - 'A') : kGroups - 1;
  }
  // Entries 0 to `last` of `table`.
  void Build(const std::array<std::string, Entries>& table, int last) {
    entries = {};
    for (int entry = 0; entry <= last; ++entry) {
      const std::string& text = table[static_cast<std::size_t>(entry)];
      for (std::size_t comma = text.find(','); comma != std::string::npos && comma + 1 < text.size();
           comma = text.find(',', comma + 1)) {
        entries[Group(text[comma + 1])][static_cast<std::size_t>(entry) / 64] |= std::uint64_t{1}
                                                                                 << (entry % 64);
      }
    }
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
void RequestWordIndex(WordIndex& index);

// The index for `db`, building it first if it was asked for; null when there is none.
const WordIndex* UsableWordIndex(WordIndex& index, const Database& db);

}  // namespace talework
