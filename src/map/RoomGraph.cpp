/*
 * Reads rooms into a RoomGraph, from a running world or from a database image, and holds the room
 * sentence and the room set used with it. Both readers keep slot 0 empty, so that a room's number
 * is its index.
 */
#include "map/RoomGraph.h"

#include <algorithm>

namespace talework {

// An unknown number gives a shared empty room instead of failing, so callers may look up a number
// before checking it.
const MapRoom& RoomGraph::Room(long long room) const {
  static const MapRoom none{};
  return IsRoom(room) ? rooms[static_cast<std::size_t>(room)] : none;
}

RoomGraph RoomsOf(const World& world) {
  RoomGraph graph;
  graph.startRoom = world.db.StartRoom;
  const int last = std::min<int>(world.db.LastRoom, kMaxRoom);
  // Slot 0 exists even when the world has no rooms.
  graph.rooms.resize(static_cast<std::size_t>(std::max(last, 0) + 1));
  for (int room = 1; room <= last; ++room) {
    MapRoom& entry = graph.rooms[static_cast<std::size_t>(room)];
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      entry.exits[static_cast<std::size_t>(direction)] = world.state.RoomField(room, direction);
    }
    // A room's text code counts like a high message code, whatever its value (as the
    // room description reads it).
    entry.text = At(world.db.Messages, world.state.RoomField(room, kRoomTextField) - kHighMessageOffset);
  }
  return graph;
}

RoomGraph RoomsOf(const DatabaseImage& image) {
  RoomGraph graph;
  graph.startRoom = image.StartRoom;
  graph.rooms.resize(std::max<std::size_t>(image.Rooms.size(), 1));
  for (std::size_t room = 1; room < image.Rooms.size(); ++room) {
    const DatabaseRoom& row = image.Rooms[room];
    MapRoom& entry = graph.rooms[room];
    for (std::size_t direction = 0; direction < kDirectionCount; ++direction)
      entry.exits[direction] = row[direction];
    // Widened before the subtraction so that it cannot overflow; a code outside the message table
    // leaves the text empty.
    const long long message = static_cast<long long>(row[kRoomTextField]) - kHighMessageOffset;
    if (message >= 0 && static_cast<std::size_t>(message) < image.Messages.size()) {
      entry.text = image.Messages[static_cast<std::size_t>(message)];
    }
  }
  return graph;
}

std::string RoomSentence(std::string_view text) {
  if (!text.empty() && text.front() == '*') return std::string(text.substr(1)) + ".";
  return "I'm in a " + std::string(text) + ".";
}

void RoomSet::Add(long long room) {
  if (room < 0 || room > 0x7FFF) return;  // rooms are 16-bit indices
  const auto index = static_cast<std::size_t>(room);
  if (index >= members_.size()) members_.resize(index + 1, false);
  // Must come before the bit is set, so that adding a room twice counts it once.
  if (!members_[index]) ++count_;
  members_[index] = true;
}

bool RoomSet::Has(long long room) const {
  return room >= 0 && static_cast<std::size_t>(room) < members_.size() &&
         members_[static_cast<std::size_t>(room)];
}

}  // namespace talework
