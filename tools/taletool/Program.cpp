/*
 * Holds the table limits and builds the texts of error messages, and keeps the log that collects
 * them. Errors are stored unformatted with their position, and FormatDiagnostic turns one into a
 * printable line.
 */
#include "taletool/Program.h"

#include <algorithm>

#include "base/MessageText.h"

namespace talework::tool {
namespace {

// The "actions" row must stay first, because LimitOf falls back to it.
constexpr std::array<TableLimit, 11> kTableLimits = {{
    {"actions", kMaxActionIndex, "action-table integers"},
    {"verb", kMaxVerb, "verbs"},
    {"noun", kMaxNoun, "nouns"},
    {"prep", kMaxPrep, "prepositions"},
    {"adverb", kMaxAdverb, "adverbs"},
    {"substitution", kMaxSubstitution, "substitutions"},
    {"message", kMaxMessage, "messages"},
    {"room", kMaxRoom, "rooms"},
    {"item", kMaxItem, "items"},
    {"objectpicture", kMaxObjectPicture, "object pictures"},
    {"spare", kMaxSpareNumber, "spare numbers"},
}};

}  // namespace

void ErrorLog::Add(SourcePos pos, std::string message) {
  if (reported_.size() < kMaxReportedErrors) {
    reported_.push_back({std::move(pos), std::move(message)});
  } else {
    // Past the cap the text is dropped, but Count still includes the error.
    ++unreported_;
  }
}

const TableLimit& LimitOf(std::string_view keyword) {
  const auto found = std::find_if(kTableLimits.begin(), kTableLimits.end(),
                                  [keyword](const TableLimit& limit) { return limit.keyword == keyword; });
  // An unknown keyword gets the "actions" limit. The reference points into a static table, so it
  // stays valid.
  return found != kTableLimits.end() ? *found : kTableLimits.front();
}

std::string TableFullMessage(const TableLimit& limit, std::size_t entries) {
  // The capacity is a highest number, not a count: with 100, entries 0 to 100 fit, which makes
  // 101.
  return "there are " + std::to_string(entries) + " " + std::string(limit.entries) +
         ", but the engine's table holds only numbers 0 to " + std::to_string(limit.capacity);
}

std::string FormatDiagnostic(const Diagnostic& d) {
  std::string place = d.pos.file;
  if (d.pos.line > 0) place += ":" + std::to_string(d.pos.line) + ":" + std::to_string(d.pos.column);
  // A message quotes the source's words, which may hold any byte: none reaches a terminal raw.
  return EscapedForTerminal(place + ": error: " + d.message);
}

std::string_view SpaceName(Space space) {
  // Indexed by the enum's value, so the order must match Space.
  static constexpr std::array<std::string_view, kSpaceCount> kNames = {
      "room", "item", "verb", "noun", "preposition", "adverb", "message", "flag", "variable"};
  return kNames[static_cast<std::size_t>(space)];
}

}  // namespace talework::tool
