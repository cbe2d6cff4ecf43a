#include "text/ItemLists.h"

#include <algorithm>

#include "engine/Engine.h"
#include "text/Printer.h"

namespace talework {
namespace {

// The highest item a list looks at: the database's last item, kept inside the table.
int HighestItem(const Engine& engine) {
  return std::min<int>(engine.db().LastItem, kMaxItem);
}

}  // namespace

std::string AddArticle(std::string_view text) {
  // An empty text has no first character, so it is neither a space nor a vowel: "a ".
  const char first = text.empty() ? '\0' : text.front();
  if (first == ' ') return std::string(text.substr(1));
  const char upper = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;
  const bool vowel = upper != '\0' && std::string_view("AEIOU").find(upper) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(text);
}

int ListItems(Engine& engine, Int16 location, std::string_view header) {
  const GameState& state = engine.state();
  const int last = HighestItem(engine);
  int count = 0;
  for (int item = 0; item <= last; ++item) {
    if (state.Location(item) == location) ++count;
  }
  if (count == 0) return 0;

  int listed = 0;
  for (int item = 0; item <= last; ++item) {
    if (state.Location(item) != location) continue;
    if (listed == 0) PrintWrapped(engine, header);
    std::string piece = AddArticle(At(engine.db().ItemText, item)) + ",";
    ++listed;
    if (listed == count - 1) piece += " and";
    PrintWrapped(engine, piece);
  }
  // The two backslashes step back over the ", " of the last piece; the period replaces the comma.
  PrintWrapped(engine, "\\\\.");
  return count;
}

}  // namespace talework
