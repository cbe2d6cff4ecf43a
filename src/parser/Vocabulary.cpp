// Looking words up in the adventure's vocabulary. Every entry is a comma-delimited list,
// ,LAMP,LANTERN, with a comma after each synonym; a word matches when comma, word and
// comma occur in the entry, so there is no abbreviation and no folding besides the
// upper-casing of the typed line.

#include <bit>
#include <string>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "parser/WordIndex.h"
#include "parser/Words.h"

namespace talework {
namespace {

// The lowest entry from `first` to `last` of `table` that holds the word, or -1. With the
// entry groups of the table only the entries that hold a comma followed by the word's first
// letter are searched, in the same order.
template <std::size_t N>
int FindEntry(const std::array<std::string, N>& table, int first, Int16 last, std::string_view word,
              const EntryGroups<N>* groups) {
  const int limit = SearchLimit(last, static_cast<int>(N) - 1);
  if (groups == nullptr || word.empty()) {
    for (int entry = first; entry <= limit; ++entry) {
      if (EntryContains(At(table, entry), word)) return entry;
    }
    return -1;
  }
  const auto& candidates = groups->entries[EntryGroups<N>::Group(word.front())];
  for (std::size_t w = 0; w < candidates.size(); ++w) {
    for (std::uint64_t bits = candidates[w]; bits != 0; bits &= bits - 1) {
      const int entry = static_cast<int>(w * 64) + std::countr_zero(bits);
      if (entry > limit) return -1;
      if (entry >= first && EntryContains(table[static_cast<std::size_t>(entry)], word)) return entry;
    }
  }
  return -1;
}

// The groups of one table when there is a usable index.
template <std::size_t N>
const EntryGroups<N>* Groups(const WordIndex* index, const EntryGroups<N> WordIndex::*table) {
  return index != nullptr ? &(index->*table) : nullptr;
}

}  // namespace

const WordIndex* UsableWordIndex(WordIndex& index, const Database& db) {
  if (index.requested) {
    index.requested = false;
    BuildEntryGroups(index.verbs, db.VerbWords, SearchLimit(db.LastVerb, kMaxVerb));
    BuildEntryGroups(index.nouns, db.NounWords, SearchLimit(db.LastNoun, kMaxNoun));
    BuildEntryGroups(index.preps, db.PrepWords, SearchLimit(db.LastPrep, kMaxPrep));
    BuildEntryGroups(index.adverbs, db.AdverbWords, SearchLimit(db.LastAdverb, kMaxAdverb));
    index.lastVerb = db.LastVerb;
    index.lastNoun = db.LastNoun;
    index.lastPrep = db.LastPrep;
    index.lastAdverb = db.LastAdverb;
    index.built = true;
  }
  const bool same = index.lastVerb == db.LastVerb && index.lastNoun == db.LastNoun &&
                    index.lastPrep == db.LastPrep && index.lastAdverb == db.LastAdverb;
  return index.built && same ? &index : nullptr;
}

bool EntryContains(std::string_view entry, std::string_view word) {
  // Comma, word and comma somewhere in the entry, found without building that key.
  for (std::size_t at = entry.find(word, 1); at != std::string_view::npos; at = entry.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if (entry[at - 1] == ',' && end < entry.size() && entry[end] == ',') return true;
  }
  return false;
}

std::string_view FirstSynonym(std::string_view entry) {
  const std::size_t first = entry.find(',');
  if (first == std::string_view::npos) return {};
  const std::size_t second = entry.find(',', first + 1);
  const std::size_t end = second == std::string_view::npos ? entry.size() : second;
  return entry.substr(first + 1, end - first - 1);
}

Int16 FindNoun(Engine& engine, std::string_view word) {
  const Database& db = engine.db();
  const WordIndex* index = UsableWordIndex(engine.wordIndex, db);
  // Entry 0 never matches: noun number 0 means no noun.
  const int entry = FindEntry(db.NounWords, 1, db.LastNoun, word, Groups(index, &WordIndex::nouns));
  if (entry > 0) return static_cast<Int16>(entry);
  return ResolveGenericNoun(engine, word);
}

// WordIndex for the classes that have no table of their own (unknown, pronoun, repetition)
// is 0: nothing reads it, and 0 is what the rest of the engine takes for "no word", so the
// debug dump never shows a stale number from a table that lost the match.
WordClassification ClassifyWord(Engine& engine, std::string_view word, bool firstWord) {
  const Database& db = engine.db();
  const WordIndex* index = UsableWordIndex(engine.wordIndex, db);
  WordClassification result;
  if (!firstWord) {
    if (EntryContains(kPronounList, word)) return {kClassPronoun, 0};
    if (const int prep = FindEntry(db.PrepWords, 0, db.LastPrep, word, Groups(index, &WordIndex::preps));
        prep >= 0) {
      return {kClassPrep, static_cast<Int16>(prep)};
    }
    if (const int adverb =
            FindEntry(db.AdverbWords, 0, db.LastAdverb, word, Groups(index, &WordIndex::adverbs));
        adverb >= 0) {
      return {kClassAdverb, static_cast<Int16>(adverb)};
    }
    if (const Int16 noun = FindNoun(engine, word); noun != 0) return {kClassNoun, noun};
  }
  if (const int verb = FindEntry(db.VerbWords, 0, db.LastVerb, word, Groups(index, &WordIndex::verbs));
      verb >= 0) {
    result = {kClassVerb, static_cast<Int16>(verb)};
  }
  // The repetition words win over the adventure's verbs.
  if (EntryContains(kAgainList, word)) result = {kClassAgain, 0};
  return result;
}

}  // namespace talework
