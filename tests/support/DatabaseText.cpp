/*
 * Writes a database as text in a fixed order: a header of highest indices and settings, then the
 * tables row by row. The header and the body order the tables differently: nouns come before verbs
 * and prepositions before adverbs in the header, but after them in the body.
 */
#include "support/DatabaseText.h"

namespace talework::test {
namespace {

// Three rows give "2". The size is made an int before the subtraction so that an empty table gives
// -1 instead of wrapping around.
std::string Last(const auto& rows) {
  return std::to_string(static_cast<int>(rows.size()) - 1);
}
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

std::string DatabaseText::Text() const {
  std::string out;
  const auto line = [&out](const std::string& text) { out += text + "\r\n"; };
  line(Quoted(title));
  line(Last(items));
  line(Last(actions));
  line(Last(nouns));
  line(Last(verbs));
  line(Last(rooms));
  line(std::to_string(maxCarry));
  line(std::to_string(startRoom));
  line(Last(messages));
  line(std::to_string(treasureRoom));
  line(std::to_string(version));
  line(Last(preps));
  line(Last(adverbs));
  line("0");
  line("0");
  line(Last(substitutions));
  line("0");
  line(Last(objectPictures));
  line(Last(spares));
  for (int value : actions) line(std::to_string(value));
  for (const auto& verb : verbs) line(Quoted(verb));
  for (const auto& noun : nouns) line(Quoted(noun));
  // A room is one line of eight numbers: six exits, text code and picture.
  for (const auto& room : rooms) {
    std::string row;
    for (int exit : room.exits) row += std::to_string(exit) + ",";
    line(row + std::to_string(room.textCode) + "," + std::to_string(room.picture));
  }
  for (const auto& message : messages) line(Quoted(message));
  for (const auto& item : items) {
    line(Quoted(item.text) + "," + std::to_string(item.location) + "," + std::to_string(item.noun) + "," +
         std::to_string(item.attributes));
  }
  for (const auto& adverb : adverbs) line(Quoted(adverb));
  for (const auto& prep : preps) line(Quoted(prep));
  for (const auto& substitution : substitutions) line(Quoted(substitution));
  for (const auto& picture : objectPictures) {
    line(std::to_string(picture.room) + "," + std::to_string(picture.item) + "," +
         std::to_string(picture.picture));
  }
  for (int spare : spares) line(std::to_string(spare));
  return out;
}

}  // namespace talework::test
