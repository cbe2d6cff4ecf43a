// A command-mode scan of the action table whose matching rule is the last one. The curve
// over the table's size shows the cost growing linearly with it; the automatic rules at
// the table's front cost a command-mode scan nothing, since it starts where the rules with
// a verb begin.

#include <benchmark/benchmark.h>

#include "BenchEngine.h"
#include "CapacityAdventure.h"
#include "commands/Dispatch.h"
#include "rules/ActionScan.h"

namespace talework::bench {
namespace {

// range(0): integers in the table; range(1): automatic rules at its front.
void BM_ActionScanLastRule(benchmark::State& state) {
  test::DatabaseText d = CapacityAdventure();
  d.actions = CapacityRules(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  BenchEngine engine;
  engine.Load(d.Text());
  engine->state().SetFlag(1, kTrue);  // past the opening rule
  for (auto _ : state) {
    engine->parser.command.Verb = kLook;
    ActionScan(*engine, ExecuteCommands);
    benchmark::DoNotOptimize(engine->scan.RuleNumber);
  }
  // The rules a command-mode scan reads: those after the automatic ones, to the last.
  state.counters["verb_rules"] = static_cast<double>(engine->scan.RuleNumber + 1 - state.range(1));
}
BENCHMARK(BM_ActionScanLastRule)
    ->ArgsProduct({{1000, 2000, 3000, 4000, 5000, 6000, 7001}, {0}})
    ->ArgsProduct({{7001}, {20, 100, 200}});

}  // namespace
}  // namespace talework::bench
