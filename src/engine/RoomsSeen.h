#pragma once
// The rooms the player has been in during this game, for the player's map: one mark per
// room of the room table. The marks travel with the undo history and the kept game; a saved
// game's file has a fixed layout and leaves them out.

#include <array>
#include <cstdint>

#include "world/World.h"

namespace talework {

struct RoomsSeen {
  static constexpr std::uint16_t kVisited = 1;  // the player has stood in the room
  static constexpr std::uint16_t kLit = 2;      // ... and it was light there at least once

  std::array<std::uint16_t, kMaxRoom + 1> marks{};

  bool Visited(long long room) const { return (Mark(room) & kVisited) != 0; }
  bool SeenLit(long long room) const { return (Mark(room) & kLit) != 0; }
  // Notes that the player is in `room`, lit or dark; rooms outside the table are ignored.
  void Enter(long long room, bool lit) {
    if (room < 0 || room > kMaxRoom) return;
    marks[static_cast<std::size_t>(room)] |= lit ? kVisited | kLit : kVisited;
  }
  bool operator==(const RoomsSeen&) const = default;

 private:
  std::uint16_t Mark(long long room) const {
    return room < 0 || room > kMaxRoom ? 0 : marks[static_cast<std::size_t>(room)];
  }
};

}  // namespace talework
