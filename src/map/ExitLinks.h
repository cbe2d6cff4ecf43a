#pragma once
// The exits between rooms as the map draws them: an exit and the exit that leads back make
// one link (one line, or one pair of up and down marks); an exit with no way back is a
// one-way link.

#include <vector>

#include "map/RoomGraph.h"

namespace talework {

struct ExitLink {
  int from = 0;
  int fromDirection = 0;
  int to = 0;
  int toDirection = -1;  // the exit of `to` that leads back to `from`; -1 when there is none

  bool OneWay() const { return toDirection < 0; }
  bool operator==(const ExitLink&) const = default;
};

// Whether a direction lies on the grid (north to west) rather than up or down.
constexpr bool IsCompass(int direction) {
  return direction >= 0 && direction < kCompassDirections;
}

// The links between two different rooms of `shown`, every such exit in exactly one link.
// Two exits joining the same two rooms are paired when both are compass exits or both up
// and down: first an exit with the one in the opposite direction (north with south), then
// any left with any other; an exit left over is one-way. Ordered by `from`, then its
// direction. Exits to rooms outside the table, to rooms not shown and back into the room
// itself are not links.
std::vector<ExitLink> LinkExits(const RoomGraph& graph, const RoomSet& shown);

// The rooms reached from `start` by exits alone, `start` included; none when `start` is no
// room of the graph.
RoomSet ReachableRooms(const RoomGraph& graph, int start);

}  // namespace talework
