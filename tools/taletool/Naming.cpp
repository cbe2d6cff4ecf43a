/*
 * Derives readable names for the entries of a database image, turning vocabulary, room texts and
 * item texts into lower-case identifiers. NameEverything goes through the spaces one after
 * another: a slug function cuts a candidate out of the text, and a Namer accepts it or works out a
 * numbered substitute. The names taken so far live in the Namer, so uniqueness holds within one
 * space, and two spaces may share a name. Flags and variables bypass this and take their names
 * from the engine's tables.
 */
#include "taletool/Naming.h"

#include <set>

#include "taletool/EngineNames.h"
#include "taletool/Lexer.h"
#include "taletool/Parser.h"

namespace talework::tool {
namespace {

// Upper-case letters fail this test, so a character has to go through Lower first, as it does in
// Words. Bytes outside ASCII fail too and therefore separate words.
bool IsAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char raw : text) {
    const char c = Lower(raw);
    if (IsAlnum(c)) {
      word += c;
    } else if (c != '\'' && !word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// A name from a vocabulary word: its letters and digits, other characters as underscores.
std::string WordSlug(std::string_view word) {
  std::string name;
  for (const std::string& part : Words(word)) name += (name.empty() ? "" : "_") + part;
  return name;
}

// A name from a room or item text: its first clause, without the filler words room and
// item texts are made of, at most two words joined by an underscore.
std::string TextSlug(std::string_view text) {
  static const std::set<std::string> kFiller = {
      "a",  "an",   "the", "i",      "im",     "m",      "you",  "re",    "are",  "am",
      "is", "in",   "on",  "at",     "of",     "to",     "by",   "with",  "and",  "standing",
      "s",  "down", "up",  "inside", "before", "beyond", "near", "under", "over", "some"};
  // Without punctuation `end` is npos and the whole text is used. "You are standing in a dark,
  // damp cave." is cut to "You are standing in a dark", and dropping the filler leaves "dark".
  const std::size_t end = text.find_first_of(".,;:!?");
  std::string name;
  int taken = 0;
  for (const std::string& word : Words(text.substr(0, end))) {
    if (kFiller.contains(word)) continue;
    name += (name.empty() ? "" : "_") + word;
    if (++taken == 2) break;
  }
  return name;
}

class Namer {
 public:
  explicit Namer(Space space) : space_(space) {}
  // The first of `candidates` that is a free name; else the first usable one with the
  // number added; else the prefix and the number.
  std::string Take(std::initializer_list<std::string> candidates, std::string_view prefix, long number) {
    std::string fallback;
    for (const std::string& name : candidates) {
      if (!IsName(name) || IsReservedName(space_, name)) continue;
      if (!used_.contains(name)) return Use(name);
      // The first usable candidate supplies the fallback, later ones do not replace it: with
      // "lamp" in use, item 7 is offered "lamp_7".
      if (fallback.empty()) fallback = name + "_" + std::to_string(number);
    }
    const auto taken = [this](const std::string& name) {
      return used_.contains(name) || IsReservedName(space_, name);
    };
    // The numbered form can be in use as well, since a text may yield it directly. The prefix then
    // takes over, and the loop counts up from 2 until a name is free: "item7", then "item7_2".
    if (fallback.empty() || taken(fallback)) fallback = std::string(prefix) + std::to_string(number);
    for (int n = 2; taken(fallback); ++n) {
      fallback = std::string(prefix) + std::to_string(number) + "_" + std::to_string(n);
    }
    return Use(fallback);
  }

 private:
  std::string Use(const std::string& name) {
    used_.insert(name);
    return name;
  }

  Space space_;
  std::set<std::string> used_;
};

std::vector<std::string> NameWords(const std::vector<std::string>& table, Space space,
                                   std::string_view prefix, int firstNamed) {
  Namer namer(space);
  // One slot per table entry keeps the index equal to the entry's number; slots below firstNamed
  // stay empty, which means no name.
  std::vector<std::string> names(table.size());
  for (std::size_t i = static_cast<std::size_t>(firstNamed); i < table.size(); ++i) {
    names[i] = namer.Take({WordSlug(FirstSynonym(table[i]))}, prefix, static_cast<long>(i));
  }
  return names;
}

}  // namespace

std::string FirstSynonym(std::string_view entry) {
  // For ",lamp,lantern," the second comma is at 5, so four characters from 1 give "lamp". Without
  // a second comma the rest of the entry is taken.
  if (entry.empty() || entry.front() != ',') return "";
  const std::size_t next = entry.find(',', 1);
  return std::string(entry.substr(1, next == std::string_view::npos ? std::string_view::npos : next - 1));
}

const std::string& DecompileNames::Of(Space space, long number) const {
  // The result is a reference, so a number outside the table needs a string that outlives the
  // call.
  static const std::string kNone;
  const auto& table = names[static_cast<std::size_t>(space)];
  return (number >= 0 && static_cast<std::size_t>(number) < table.size())
             ? table[static_cast<std::size_t>(number)]
             : kNone;
}

DecompileNames NameEverything(const DatImage& image) {
  DecompileNames n;
  const auto at = [&n](Space space) -> std::vector<std::string>& {
    return n.names[static_cast<std::size_t>(space)];
  };
  // Word 0 means no word, and preposition and adverb 1 mean none in match items: no names.
  at(Space::Verb) = NameWords(image.VerbWords, Space::Verb, "verb", 1);
  at(Space::Noun) = NameWords(image.NounWords, Space::Noun, "noun", 1);
  at(Space::Prep) = NameWords(image.PrepWords, Space::Prep, "prep", 2);
  at(Space::Adverb) = NameWords(image.AdverbWords, Space::Adverb, "adverb", 2);

  Namer rooms(Space::Room);
  at(Space::Room).resize(image.Rooms.size());
  for (std::size_t r = 1; r < image.Rooms.size(); ++r) {
    // A message number outside the table gives an empty text instead of an out-of-range read.
    const int message = MessageNumber(image.Rooms[r][kRoomTextField]);
    const std::string text = message >= 0 && message <= Last(image.Messages)
                                 ? image.Messages[static_cast<std::size_t>(message)]
                                 : "";
    at(Space::Room)[r] = rooms.Take({TextSlug(text)}, "room", static_cast<long>(r));
  }
  Namer items(Space::Item);
  at(Space::Item).resize(image.Items.size());
  for (std::size_t i = 0; i < image.Items.size(); ++i) {
    const ItemEntry& item = image.Items[i];
    std::string noun;
    // Noun 0 means no word. The noun is offered before the text's slug, so an item's text matters
    // when the noun is missing, unusable or already taken.
    if (item.noun > 0 && item.noun <= Last(image.NounWords)) {
      noun = WordSlug(FirstSynonym(image.NounWords[static_cast<std::size_t>(item.noun)]));
    }
    at(Space::Item)[i] = items.Take({noun, TextSlug(item.text)}, "item", static_cast<long>(i));
  }
  // Numbers the engine table does not list keep an empty name.
  at(Space::Flag).resize(kFlagCount);
  for (const EngineName& flag : kEngineFlags)
    at(Space::Flag)[static_cast<std::size_t>(flag.number)] = flag.name;
  at(Space::Var).resize(kVariableCount);
  for (const EngineName& var : kEngineVars) at(Space::Var)[static_cast<std::size_t>(var.number)] = var.name;
  return n;
}

}  // namespace talework::tool
