// Laying out the map of a database at capacity: the capacity adventure's hundred rooms (a
// corridor), and the same rooms with every exit set, as a game could leave them, which is
// the most a layout can be asked to route.

#include <benchmark/benchmark.h>

#include <memory>

#include "CapacityAdventure.h"
#include "map/MapLayout.h"
#include "map/MapText.h"
#include "world/DatabaseLoader.h"

namespace talework::bench {
namespace {

std::unique_ptr<World> CapacityWorld() {
  auto world = std::make_unique<World>();
  ParseDatabase("ADV01.DAT", CapacityAdventure().Text(), *world);
  return world;
}

// Every exit of every room leads to another room, picked by a fixed pseudo-random walk.
void SetEveryExit(World& world) {
  unsigned seed = 2024;
  for (int room = 1; room <= kMaxRoom; ++room) {
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      seed = seed * 1103515245 + 12345;
      world.state.SetRoomField(room, direction, 1 + (seed >> 16) % kMaxRoom);
    }
  }
}

void BM_LayOutCapacityMap(benchmark::State& state) {
  const auto world = CapacityWorld();
  if (state.range(0) != 0) SetEveryExit(*world);
  for (auto _ : state) {
    const MapLayout layout = LayOutWholeMap(RoomsOf(*world));
    benchmark::DoNotOptimize(layout.connections.data());
  }
}
BENCHMARK(BM_LayOutCapacityMap)->ArgName("every_exit")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlayerMapText(benchmark::State& state) {
  const auto world = CapacityWorld();
  SetEveryExit(*world);
  RoomSet visited;
  for (int room = 1; room <= kMaxRoom; room += 2) visited.Add(room);
  for (auto _ : state) {
    const std::string text = MapText(LayOutPlayerMap(RoomsOf(*world), visited, RoomSet{}, 1));
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_PlayerMapText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talework::bench
