// How fast the engine reads a database and parses a typed line.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "platform/HostFileSystem.h"
#include "platform/HostServices.h"
#include "platform/plain/PlainConsole.h"
#include "support/DatabaseText.h"
#include "world/DatabaseLoader.h"

namespace talework {
namespace {

// A database of full tables: 200 verbs and nouns, 300 messages, 100 substitutions.
std::string BigDatabase() {
  test::DatabaseText d;
  d.verbs.clear();
  d.nouns.clear();
  d.messages.clear();
  d.substitutions.clear();
  for (int i = 0; i <= 200; ++i) {
    d.verbs.push_back(",VERB" + std::to_string(i) + ",V" + std::to_string(i) + ",");
    d.nouns.push_back(",NOUN" + std::to_string(i) + ",N" + std::to_string(i) + ",THING" +
                      std::to_string(i % 7) + "#,");
  }
  for (int i = 0; i <= 300; ++i) d.messages.push_back("This is message number " + std::to_string(i) + ".");
  for (int i = 0; i <= 100; ++i) d.substitutions.push_back(",PHRASE " + std::to_string(i) + ",=VERB1,");
  d.actions.assign(7001, 0);
  return d.Text();
}

void BM_ParseDatabase(benchmark::State& state) {
  const std::string text = BigDatabase();
  auto world = std::make_unique<World>();
  for (auto _ : state) {
    ParseDatabase("ADV01.DAT", text, *world);
    benchmark::DoNotOptimize(world->db.LastNoun);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDatabase);

void BM_TokeniseAndAnalyse(benchmark::State& state) {
  std::istringstream in;
  std::ostringstream out;
  PlainConsole console(in, out, false);
  HostFileSystem files;
  FilePrinter printer("/dev/null");
  SeededRandom random(1);
  SleepDelay delay(0, false);
  auto engine = std::make_unique<Engine>(Host{console, files, printer, random, delay});
  ParseDatabase("ADV01.DAT", BigDatabase(), engine->world);
  for (auto _ : state) {
    engine->parser.InputLine = "VERB200 NOUN199 NOUN200 N150, VERB3 N7";
    engine->turn.NotUnderstood = false;
    Tokenise(*engine);
    AnalyseSentence(*engine);
    benchmark::DoNotOptimize(engine->parser.command.Noun);
  }
}
BENCHMARK(BM_TokeniseAndAnalyse);

}  // namespace
}  // namespace talework
