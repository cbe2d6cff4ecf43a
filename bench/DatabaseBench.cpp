// Reading a database whose tables are all full.

#include <benchmark/benchmark.h>

#include <memory>

#include "CapacityAdventure.h"
#include "world/DatabaseLoader.h"

namespace talework::bench {
namespace {

void BM_LoadDatabase(benchmark::State& state) {
  // The text is generated and the world allocated before the loop, so neither is timed; each
  // iteration parses into the same world, and the byte count turns the time into throughput.
  const std::string text = CapacityAdventure().Text();
  auto world = std::make_unique<World>();
  for (auto _ : state) {
    ParseDatabase("ADV01.DAT", text, *world);
    benchmark::DoNotOptimize(world->db.LastNoun);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadDatabase);

}  // namespace
}  // namespace talework::bench
