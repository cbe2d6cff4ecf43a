// Tokenising and sentence analysis of typical typed lines against full vocabularies
// (200 verbs, 200 nouns, 63 prepositions and adverbs, 100 substitutions).

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "BenchEngine.h"
#include "CapacityAdventure.h"
#include "parser/Parser.h"

namespace talework::bench {
namespace {

constexpr std::array<const char*, 6> kLines = {
    "LOOK",
    "I",
    "TAKE THING12",
    "VERB150 THE NOUN199 WITH NOUN7",
    "DO30 NOUN40 AND NOUN41 AND THING42 PREP5 NOUN3",
    "VERB200 NOUN200 ADVERB60, VERB9 KIND3",
};

void BM_TokeniseAndAnalyse(benchmark::State& state) {
  BenchEngine engine;
  engine.Load(CapacityAdventure().Text());
  const std::string line = kLines[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    TokenisedLine tokenised = Tokenise(*engine, line);
    AnalyseSentence(*engine, tokenised.typed);
    benchmark::DoNotOptimize(engine->parser.command.Noun);
  }
  state.SetLabel(line);
}
BENCHMARK(BM_TokeniseAndAnalyse)->DenseRange(0, static_cast<int>(kLines.size()) - 1);

}  // namespace
}  // namespace talework::bench
