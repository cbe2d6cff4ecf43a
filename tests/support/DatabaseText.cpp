/*
 * Turns the plain lists of a test fixture into the text of a database. Text copies each table into
 * a DatabaseImage, passing every number through Value, and leaves the layout to
 * WriteDatabaseImage. Row order is kept, because rooms, items and words are referred to by their
 * index.
 */
#include "support/DatabaseText.h"

#include <stdexcept>

#include "world/DatabaseImage.h"

namespace talework::test {
namespace {

// A fixture's value as the file stores it; a value beyond 16 bits is a fault of the test
// (a test of such a value writes it into the text itself).
Int16 Value(int value) {
  // The check has to come before the cast, which would otherwise quietly turn 40000 into -25536.
  if (value < -32768 || value > 32767)
    throw std::out_of_range("a database holds 16-bit integers, not " + std::to_string(value));
  return static_cast<Int16>(value);
}

std::vector<Int16> Values(const std::vector<int>& values) {
  std::vector<Int16> out;
  out.reserve(values.size());
  for (const int value : values) out.push_back(Value(value));
  return out;
}

DatabaseRoom Room(const RoomRow& room) {
  DatabaseRoom fields{};
  // The exits take fields 0 to 5 in the order given; the text code and picture go to their own
  // named fields.
  for (std::size_t exit = 0; exit < std::size(room.exits); ++exit) fields[exit] = Value(room.exits[exit]);
  fields[kRoomTextField] = Value(room.textCode);
  fields[kRoomPictureField] = Value(room.picture);
  return fields;
}

}  // namespace

std::string DatabaseText::Text() const {
  DatabaseImage image;
  image.AdventureTitle = title;
  image.MaxCarry = Value(maxCarry);
  image.StartRoom = Value(startRoom);
  image.TreasureRoom = Value(treasureRoom);
  image.DatabaseVersion = Value(version);
  // The rules arrive here already encoded as integers, so only their range is checked.
  image.ActionTable = Values(actions);
  image.VerbWords = verbs;
  image.NounWords = nouns;
  for (const RoomRow& room : rooms) image.Rooms.push_back(Room(room));
  image.Messages = messages;
  for (const ItemRow& item : items)
    image.Items.push_back({item.text, Value(item.location), Value(item.noun), Value(item.attributes)});
  image.AdverbWords = adverbs;
  image.PrepWords = preps;
  image.Substitutions = substitutions;
  for (const PictureRow& row : objectPictures)
    image.ObjectPictures.push_back({Value(row.room), Value(row.item), Value(row.picture)});
  image.SpareNumbers = Values(spares);
  return WriteDatabaseImage(image);
}

}  // namespace talework::test
