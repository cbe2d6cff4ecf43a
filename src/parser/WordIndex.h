#pragma once
// Which vocabulary entries can hold a word, by the word's first letter (the index itself is
// in engine/TableIndexes.h): an entry in which no comma is followed by that letter cannot
// hold the word and is not searched. The entries that can are still searched as always,
// lowest first, so the index changes no answer.

#include <array>
#include <cstdint>
#include <string>

#include "engine/TableIndexes.h"
#include "world/World.h"

namespace talework {

// Sorts entries 0 to `last` of `table` into `groups`.
template <std::size_t Entries>
void BuildEntryGroups(EntryGroups<Entries>& groups, const std::array<std::string, Entries>& table, int last) {
  groups.entries = {};
  for (int entry = 0; entry <= last; ++entry) {
    const std::string& text = table[static_cast<std::size_t>(entry)];
    for (std::size_t comma = text.find(','); comma != std::string::npos && comma + 1 < text.size();
         comma = text.find(',', comma + 1)) {
      groups.entries[EntryGroups<Entries>::Group(text[comma + 1])][static_cast<std::size_t>(entry) / 64] |=
          std::uint64_t{1} << (entry % 64);
    }
  }
}

// The index for `db`, building it first if it was asked for; null when there is none.
const WordIndex* UsableWordIndex(WordIndex& index, const Database& db);

}  // namespace talework
