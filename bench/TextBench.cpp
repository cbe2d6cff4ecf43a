// The printer: a long message wrapped over several rows with the screen scrolling, and a
// room description with a long item list.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchEngine.h"
#include "CapacityAdventure.h"
#include "text/Printer.h"
#include "text/RoomDescription.h"

namespace talework::bench {
namespace {

void BM_PrintWrappedScrolling(benchmark::State& state) {
  BenchEngine engine(static_cast<int>(state.range(0)));
  engine.Load(CapacityAdventure().Text());
  std::string message;
  while (message.size() < 250) message += "The rain goes on and on over the `old` mill. ";
  engine->console().SetCursor(24, 1);  // every line end scrolls
  for (auto _ : state) {
    PrintWrapped(*engine, message);
    EndLine(*engine);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * message.size()));
}
BENCHMARK(BM_PrintWrappedScrolling)->Arg(40)->Arg(80);

void BM_RoomDescriptionLongList(benchmark::State& state) {
  BenchEngine engine;
  engine.Load(CapacityAdventure().Text());
  for (int item = 1; item <= kMaxItem; ++item) engine->state().SetLocation(item, 1);
  for (auto _ : state) DescribeRoom(*engine);
  state.counters["items"] = kMaxItem;
}
BENCHMARK(BM_RoomDescriptionLongList);

}  // namespace
}  // namespace talework::bench
