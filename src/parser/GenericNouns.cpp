// Generic names: several items may answer to one name (a brass key and an iron key both to
// KEY). Each such item's noun entry marks the name with "#" instead of the comma after it
// (,BRASSKEY,KEY#,), which the exact lookup never matches. This file settles which of the
// items the player means, asking when the situation does not tell.

#include <array>
#include <string>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "parser/Words.h"
#include "text/Printer.h"

namespace talework {
namespace {

// Items sharing one generic name beyond the 20th are never offered.
constexpr std::size_t kMaxGenericCandidates = 20;

struct GenericCandidate {
  Int16 item = 0;
  bool present = false;
};

struct GenericCandidates {
  std::array<GenericCandidate, kMaxGenericCandidates> entries{};
  std::size_t count = 0;
};

GenericCandidates FindCandidates(const Engine& engine, std::string_view word) {
  const Database& db = engine.db();
  const GameState& state = engine.state();
  const std::string key = "," + std::string(word) + "#";
  GenericCandidates found;
  const int last = SearchLimit(db.LastItem, kMaxItem);
  for (int item = 0; item <= last && found.count < kMaxGenericCandidates; ++item) {
    if (At(db.NounWords, Get(db.ItemNoun, item)).find(key) == std::string::npos) continue;
    const Int16 location = state.Location(item);
    found.entries[found.count++] = {static_cast<Int16>(item),
                                    location == kCarried || location == state.Var(kRoomVar)};
  }
  return found;
}

// Asks whether the player means `item` until the answer begins with Y or N (blanks before
// it skipped); anything else, an empty line too, asks the same question again.
bool PlayerMeans(Engine& engine, std::string_view word, Int16 item) {
  for (;;) {
    PrintWrapped(engine, "When you say " + std::string(word) + " do you mean " +
                             std::string(At(engine.db().ItemText, item)));
    const std::string answer = engine.console().ReadLine(true);
    const std::size_t first = answer.find_first_not_of(' ');
    const char c = first == std::string::npos ? '\0' : answer[first];
    if (c == 'Y' || c == 'y') return true;
    if (c == 'N' || c == 'n') return false;
  }
}

}  // namespace

Int16 ResolveGenericNoun(Engine& engine, std::string_view word) {
  const GenericCandidates candidates = FindCandidates(engine, word);
  const Database& db = engine.db();
  std::size_t presentCount = 0;
  Int16 presentItem = 0;
  for (std::size_t i = 0; i < candidates.count; ++i) {
    if (!candidates.entries[i].present) continue;
    ++presentCount;
    presentItem = candidates.entries[i].item;
  }
  if (presentCount == 1) return Get(db.ItemNoun, presentItem);
  // The items at hand are offered first, then the others, each once.
  for (const bool present : {true, false}) {
    for (std::size_t i = 0; i < candidates.count; ++i) {
      const GenericCandidate& candidate = candidates.entries[i];
      if (candidate.present != present || !PlayerMeans(engine, word, candidate.item)) continue;
      PrintWrapped(engine, "Thank-you!");
      EndLine(engine);
      return Get(db.ItemNoun, candidate.item);
    }
  }
  return 0;
}

}  // namespace talework
