/*
 * Marks the rooms the player enters and turns those marks into a map layout on request.
 * NoteRoomSeen writes the marks into the game session; the callback set by OfferMap compares a
 * snapshot of the inputs with its last one and calls PlayerMapOf when they differ.
 */
#include "app/PlayerMap.h"

#include <memory>

#include "engine/Engine.h"
#include "frontends/FrontendConsole.h"
#include "map/MapLayout.h"
#include "text/RoomDescription.h"

namespace talework {
namespace {

// What a player's map is made from: the same inputs give the same layout.
struct MapInputs {
  // Held by value, so later changes in the engine show up as a difference.
  RoomsSeen seen;
  int here = 0;
  decltype(GameState::RoomTable) rooms{};
  bool operator==(const MapInputs&) const = default;
};

MapInputs InputsOf(const Engine& engine) {
  return MapInputs{engine.game.roomsSeen, engine.state().Var(kRoomVar), engine.state().RoomTable};
}

}  // namespace

void NoteRoomSeen(Engine& engine) {
  // A room variable a game set beyond its rooms (or to 0, nowhere) marks nothing.
  const Int16 room = engine.state().Var(kRoomVar);
  if (room < 1 || room > engine.db().LastRoom) return;
  engine.game.roomsSeen.Enter(room, IsLit(engine));
}

MapLayout PlayerMapOf(const Engine& engine) {
  const RoomGraph graph = RoomsOf(engine.world);
  const RoomsSeen& seen = engine.game.roomsSeen;
  RoomSet visited;
  RoomSet dark;
  for (int room = 1; room <= graph.LastRoom(); ++room) {
    if (seen.Visited(room)) visited.Add(room);
    // Dark is a subset of visited: a room seen lit even once stays out.
    if (seen.Visited(room) && !seen.SeenLit(room)) dark.Add(room);
  }
  return LayOutPlayerMap(graph, visited, dark, engine.state().Var(kRoomVar));
}

void OfferMap(FrontendConsole& console, const Engine& engine) {
  struct Kept {
    MapInputs inputs;
    std::shared_ptr<const MapLayout> layout;
  };
  // The engine is captured by reference and must outlive the callback; copies of the callback
  // share one cache.
  console.SetMapSource([&engine, kept = std::make_shared<Kept>()]() {
    MapInputs now = InputsOf(engine);
    if (kept->layout == nullptr || !(kept->inputs == now)) {
      // Replaced, not altered, so a layout handed out earlier stays intact.
      kept->layout = std::make_shared<const MapLayout>(PlayerMapOf(engine));
      kept->inputs = now;
    }
    return kept->layout;
  });
}

}  // namespace talework
