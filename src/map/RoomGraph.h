#pragma once
// The rooms as the map sees them: each room's six exits as they stand and its description.
// The map reads this value only, so the same layout serves a game in play (the room table
// as the game has changed it) and a database file read by the tools (any number of rooms).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "world/DatabaseImage.h"
#include "world/World.h"

namespace talework {

// Directions as the room table orders its exit fields.
enum MapDirection {
  kNorthExit = 0,
  kSouthExit = 1,
  kEastExit = 2,
  kWestExit = 3,
  kUpExit = 4,
  kDownExit = 5
};

constexpr int kCompassDirections = 4;  // north, south, east and west lie on the grid

constexpr int OppositeDirection(int direction) {
  return direction ^ 1;  // north and south, east and west, up and down are pairs
}

struct MapRoom {
  // The room each exit leads to, north to down; 0 is no exit. Not checked: an exit may name
  // a room outside the table, or the room itself.
  std::array<int, kDirectionCount> exits{};
  // The room's text as the database holds it (code page 437), with its leading "*" if any.
  std::string text;
};

struct RoomGraph {
  // rooms[n] is room n, from 1 on; rooms[0] is "no room" and never drawn.
  std::vector<MapRoom> rooms;
  int startRoom = 0;

  int LastRoom() const { return static_cast<int>(rooms.size()) - 1; }
  bool IsRoom(long long room) const { return room >= 1 && room <= LastRoom(); }
  // Room `room`; an empty room (no exits, no text) outside the table.
  const MapRoom& Room(long long room) const;
};

// The rooms of a game in play: the exits as the room table holds them now (the game may
// have changed them since the database was read), rooms 1 to LastRoom.
RoomGraph RoomsOf(const World& world);

// The rooms of a database file, whatever its highest room index.
RoomGraph RoomsOf(const DatabaseImage& image);

// The sentence the game prints for a room's text: a text starting with "*" names the place
// itself and is printed without it, any other follows "I'm in a ". Ends with a full stop.
std::string RoomSentence(std::string_view text);

// A set of rooms, by number; any number may be asked about.
class RoomSet {
 public:
  void Add(long long room);
  bool Has(long long room) const;
  bool Empty() const { return count_ == 0; }

 private:
  std::vector<bool> members_;
  int count_ = 0;
};

}  // namespace talework
