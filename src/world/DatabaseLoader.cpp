#include "world/DatabaseLoader.h"

#include <utility>

namespace talework {
namespace {

// Moves the rows read into the world's table; the rows beyond stay as they were, as a
// database fills only the rows it names.
template <class T, std::size_t N>
void MoveRows(std::vector<T>& from, std::array<T, N>& to) {
  for (std::size_t i = 0; i < from.size() && i < N; ++i) to[i] = std::move(from[i]);
}

// An item's row holds values of the database (its text and noun) and of the game state
// (where it starts and its attributes).
void MoveItems(std::vector<DatabaseItem>& items, World& world) {
  for (std::size_t i = 0; i < items.size() && i < world.db.ItemText.size(); ++i) {
    world.db.ItemText[i] = std::move(items[i].text);
    world.db.ItemNoun[i] = items[i].noun;
    world.state.ItemLocation[i] = items[i].location;
    world.state.ItemAttributes[i] = items[i].attributes;
  }
}

void MoveRooms(const std::vector<DatabaseRoom>& rooms, GameState& state) {
  for (std::size_t room = 0; room < rooms.size(); ++room) {
    for (std::size_t field = 0; field < rooms[room].size(); ++field) {
      state.SetRoomField(static_cast<long long>(room), static_cast<long long>(field), rooms[room][field]);
    }
  }
}

// Takes the tables read into the world. They are read into an image first, so a malformed
// file leaves the world as it was; a staging world of full capacity would cost more to
// clear than the file costs to read.
void Commit(DatabaseImage& image, World& world) {
  Database& to = world.db;
  static_cast<DatabaseHeader&>(to) = HeaderOf(image);
  MoveRows(image.ActionTable, to.ActionTable);
  MoveRows(image.VerbWords, to.VerbWords);
  MoveRows(image.NounWords, to.NounWords);
  MoveRows(image.Messages, to.Messages);
  MoveRows(image.AdverbWords, to.AdverbWords);
  MoveRows(image.PrepWords, to.PrepWords);
  MoveRows(image.Substitutions, to.Substitutions);
  MoveRows(image.ObjectPictures, to.ObjectPictures);
  MoveRows(image.SpareNumbers, to.SpareNumbers);
  MoveItems(image.Items, world);
  MoveRooms(image.Rooms, world.state);
}

}  // namespace

void ParseDatabase(std::string_view fileName, std::string_view bytes, World& world,
                   const HeaderRead& headerRead) {
  DatabaseImage image = ReadDatabaseImage(fileName, bytes, DatabaseLimits::Engine, headerRead);
  Commit(image, world);
}

// The sign comes from the version itself, as the whole part of -50 is 0: it gives "-0.5 ". A
// trailing zero is dropped but a leading one stays: 120 gives " 1.2 ", 105 gives " 1.05 " and 100
// gives " 1 ".
std::string VersionNumberText(Int16 version) {
  // Widened to int before negating, because 32768 does not fit in Int16.
  const int magnitude = version < 0 ? -static_cast<int>(version) : version;
  std::string text = (version < 0 ? "-" : " ") + std::to_string(magnitude / 100);
  const int fraction = magnitude % 100;
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text + " ";
}

}  // namespace talework
