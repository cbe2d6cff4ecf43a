// How fast the engine plays: one typed command through the parser, the command scan and
// the automatic pass of the sample game's rules.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/Game.h"
#include "commands/Dispatch.h"
#include "engine/Engine.h"
#include "frontends/plain/PlainConsole.h"
#include "host/HostFileSystem.h"
#include "host/HostServices.h"
#include "parser/Parser.h"
#include "rules/ActionScan.h"
#include "world/DatabaseLoader.h"

namespace talework {
namespace {

void BM_CommandAndAutomaticPass(benchmark::State& state) {
  std::istringstream in;
  std::ostringstream out;
  PlainConsole console(in, out, false);
  HostFileSystem files(TALEWORK_DATA_DIR "/games/sample");
  FilePrinter printer("/dev/null");
  SeededRandom random(1);
  SleepDelay delay(0, false);
  auto engine = std::make_unique<Engine>(Host{console, files, printer, random, delay});
  engine->settings.ScreenWidth = 80;
  console.SetColumns(80);
  ParseDatabase("ADV01.DAT", *files.ReadFile("ADV01.DAT", 1 << 20), engine->world);
  RequestTableIndexes(*engine);
  GameState& game = engine->state();
  CopyHeaderToVariables(*engine);
  game.SetFlag(1, kTrue);  // past the opening rules
  for (auto _ : state) {
    TokenisedLine tokenised = Tokenise(*engine, "LOOK");
    AnalyseSentence(*engine, tokenised.typed);
    ActionScan(*engine, ExecuteCommands);
    const Int16 verb = engine->parser.command.Verb;
    engine->parser.command.Verb = 0;
    ActionScan(*engine, ExecuteCommands);
    engine->parser.command.Verb = verb;
    out.str({});
  }
}
BENCHMARK(BM_CommandAndAutomaticPass);

}  // namespace
}  // namespace talework
