#include "map/ExitLinks.h"

#include <algorithm>

namespace talework {
namespace {

// Which exits links have taken, so that each exit is in one link.
class ExitPairing {
 public:
  ExitPairing(const RoomGraph& graph, const RoomSet& shown)
      : graph_(graph), shown_(shown), taken_(graph.rooms.size() * kDirectionCount, false) {}

  // Whether exit `direction` of `room` is a link of the map.
  bool IsLinkExit(int room, int direction) const {
    const int to = graph_.Room(room).exits[static_cast<std::size_t>(direction)];
    return shown_.Has(room) && graph_.IsRoom(to) && shown_.Has(to) && to != room;
  }
  bool Taken(int room, int direction) const { return taken_[Index(room, direction)]; }
  void Take(int room, int direction) { taken_[Index(room, direction)] = true; }
  int Target(int room, int direction) const {
    return graph_.Room(room).exits[static_cast<std::size_t>(direction)];
  }

  // The exit of `to` in the same family as `direction` that leads back to `from` and is not
  // taken yet: the opposite one only when `oppositeOnly`, else the first; -1 for none.
  int WayBack(int from, int direction, int to, bool oppositeOnly) const {
    const int first = IsCompass(direction) ? 0 : kCompassDirections;
    const int end = IsCompass(direction) ? kCompassDirections : kDirectionCount;
    for (int back = first; back < end; ++back) {
      if (oppositeOnly && back != OppositeDirection(direction)) continue;
      if (Target(to, back) == from && !Taken(to, back)) return back;
    }
    return -1;
  }

 private:
  std::size_t Index(int room, int direction) const {
    return static_cast<std::size_t>(room) * kDirectionCount + static_cast<std::size_t>(direction);
  }
  const RoomGraph& graph_;
  const RoomSet& shown_;
  std::vector<bool> taken_;
};

}  // namespace

std::vector<ExitLink> LinkExits(const RoomGraph& graph, const RoomSet& shown) {
  ExitPairing pairing(graph, shown);
  std::vector<ExitLink> links;
  // Opposite exits first, so that north and south pair even where another exit joins the
  // same rooms; then whatever is left.
  for (const bool oppositeOnly : {true, false}) {
    for (int room = 1; room <= graph.LastRoom(); ++room) {
      for (int direction = 0; direction < kDirectionCount; ++direction) {
        if (!pairing.IsLinkExit(room, direction) || pairing.Taken(room, direction)) continue;
        const int to = pairing.Target(room, direction);
        const int back = pairing.WayBack(room, direction, to, oppositeOnly);
        if (back < 0 && oppositeOnly) continue;
        pairing.Take(room, direction);
        if (back >= 0) pairing.Take(to, back);
        links.push_back({room, direction, to, back});
      }
    }
  }
  std::sort(links.begin(), links.end(), [](const ExitLink& a, const ExitLink& b) {
    return a.from != b.from ? a.from < b.from : a.fromDirection < b.fromDirection;
  });
  return links;
}

RoomSet ReachableRooms(const RoomGraph& graph, int start) {
  RoomSet reached;
  if (!graph.IsRoom(start)) return reached;
  std::vector<int> queue = {start};
  reached.Add(start);
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (const int to : graph.Room(queue[next]).exits) {
      if (graph.IsRoom(to) && !reached.Has(to)) {
        reached.Add(to);
        queue.push_back(to);
      }
    }
  }
  return reached;
}

}  // namespace talework
