#pragma once
// The host services of a fuzzed run: scripted input, output thrown away, the sample game's
// files, a seeded random source, no pauses, and a graphics screen the text is painted into.

#include <memory>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "platform/HostFileSystem.h"
#include "platform/HostServices.h"
#include "platform/TextPainter.h"
#include "platform/VideoBuffer.h"
#include "platform/plain/PlainConsole.h"
#include "world/DatabaseLoader.h"

namespace talework::fuzz {

class NullPrinter : public Printer {
 public:
  void Write(std::string_view) override {}
  void WriteLineEnd() override {}
};

// The sample game's world, read once per process: a run starts from a copy of it rather than
// reading and parsing the database again.
inline const World& SampleWorld() {
  static const auto* const world = [] {
    auto* w = new World();  // lives for the run
    const HostFileSystem files(TALEWORK_DATA_DIR "/games/sample");
    ParseDatabase("ADV01.DAT", *files.ReadFile("ADV01.DAT", 1 << 20), *w);
    return w;
  }();
  return *world;
}

struct FuzzHost {
  FuzzHost(std::string input, unsigned seed)
      : in(std::move(input)), console(in, out, false), random(seed), painter(video, console.Grid()) {
    console.Grid().SetPainter(&painter);
    engine = std::make_unique<Engine>(Host{console, files, printer, random, delay, &video});
    // Saving would write into the sample game: saves go to a scratch directory.
    engine->settings.SaveDirectory = "/tmp";
    // A table that runs in circles reaches a guard of the scan in any case; lower guards
    // find that sooner, so that more tables are tried each second.
    engine->scan.Limits =
        ScanLimits{.Rules = 2000, .Integers = 50000, .BytesPrinted = 20000, .FileCommands = 16};
  }

  std::istringstream in;
  std::ostringstream out;
  PlainConsole console;
  HostFileSystem files{TALEWORK_DATA_DIR "/games/sample"};
  NullPrinter printer;
  SeededRandom random;
  SleepDelay delay{0, false};
  VideoBuffer video;
  TextPainter painter;
  std::unique_ptr<Engine> engine;
};

}  // namespace talework::fuzz
