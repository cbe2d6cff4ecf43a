/*
 * Turns diagnostics and name spaces into words for messages.
 */
#include "taletool/Program.h"

namespace talework::tool {

std::string FormatDiagnostic(const Diagnostic& d) {
  std::string place = d.pos.file;
  // Without a line number only the file is named.
  if (d.pos.line > 0) place += ":" + std::to_string(d.pos.line) + ":" + std::to_string(d.pos.column);
  return place + ": error: " + d.message;
}

std::string_view SpaceName(Space space) {
  // Indexed by the value of Space, so the order must follow that enum.
  static constexpr std::array<std::string_view, kSpaceCount> kNames = {
      "room", "item", "verb", "noun", "preposition", "adverb", "message", "flag", "variable"};
  return kNames[static_cast<std::size_t>(space)];
}

}  // namespace talework::tool
