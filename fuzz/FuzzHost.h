#pragma once
// The host services of a fuzzed run: scripted input, output thrown away, the sample game's
// files in memory, a seeded random source, no pauses, and a graphics screen the text is
// painted into.

#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include "MemoryFileSystem.h"
#include "engine/Engine.h"
#include "frontends/plain/PlainConsole.h"
#include "host/HostServices.h"
#include "screen/TextPainter.h"
#include "screen/VideoBuffer.h"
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
    ParseDatabase("ADV01.DAT", SampleFiles().at("ADV01.DAT"), *w);
    return w;
  }();
  return *world;
}

// The screen rows the plain front-end writes, thrown away.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int byte) override { return traits_type::not_eof(byte); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// A table that runs in circles reaches a guard of the scan in any case; lower guards find
// that sooner, so that more tables are tried each second.
constexpr ScanLimits kFuzzScanLimits{
    .Rules = 2000, .Integers = 50000, .BytesPrinted = 20000, .FileCommands = 16};

// The services of one run and the engine they serve. The services are built afresh for
// every run; the engine is the one in `engineSlot`, built here unless `keepEngine` and it
// is there already.
struct FuzzHost {
  FuzzHost(std::string input, unsigned seed, std::optional<Engine>& engineSlot, bool keepEngine)
      : in(std::move(input)),
        console(in, out, false),
        random(seed),
        painter(video, console.Grid()),
        engine(keepEngine && engineSlot
                   ? *engineSlot
                   : engineSlot.emplace(Host{console, files, printer, random, delay, &video})) {
    console.Grid().SetPainter(&painter);
  }

  std::istringstream in;
  NullBuffer discarded;
  // TALEWORK_FUZZ_ECHO shows the rows on standard output (scripts/output-digest compares them
  // across a change); a fuzzing run throws them away.
  std::ostream out{std::getenv("TALEWORK_FUZZ_ECHO") != nullptr ? std::cout.rdbuf() : &discarded};
  PlainConsole console;
  MemoryFileSystem files;
  NullPrinter printer;
  SeededRandom random;
  SleepDelay delay{0, false};
  VideoBuffer video;
  TextPainter painter;
  Engine& engine;
};

// How a run's engine starts.
enum class Start {
  Empty,        // as the program's does, nothing loaded: the run loads the game itself
  SampleWorld,  // with the sample game's world, as loaded, in place
};

// The host of one run, built in the same memory every run, so that the engine's tables are
// not taken from fresh memory each time (which the address sanitizer hands out page by page,
// its quarantine holding back what was freed), and left, when the run ends, with nothing the
// run allocated (else libFuzzer runs it again to look for a leak).
//
// An empty engine is built for every run and torn down after it; its undo ring is kept,
// emptied, for the next. An engine that starts with the sample world is built once and
// kept: after every run it is built again around its world and its emptied undo ring, and
// the next run sets the world's changeable part and the database's numbers from the sample
// world, but its texts stay in place, as nothing but the loader writes them and these runs
// load no database. Building, copying and freeing those thousand texts had been half of a
// parser run.
class HostForRun {
 public:
  HostForRun(std::string input, unsigned seed, Start start = Start::Empty) : start_(start) {
    const bool keep = start == Start::SampleWorld;
    const bool built = keep && EngineSlot().has_value();
    HostSlot().emplace(std::move(input), seed, EngineSlot(), keep);
    Engine& engine = HostSlot()->engine;
    if (!keep) {
      engine.undo = std::move(Ring());
    } else if (!built) {
      engine.world = SampleWorld();
    } else {
      SetNumbersFromSampleWorld(engine.world);
    }
    engine.settings.ScanGuards = kFuzzScanLimits;
  }
  ~HostForRun() {
    Engine& engine = HostSlot()->engine;
    if (start_ == Start::Empty) {
      Ring() = std::move(engine.undo);
      Ring().Clear();
      EngineSlot().reset();
    } else {
      ResetAllButTheWorld(engine);
    }
    HostSlot().reset();
  }
  HostForRun(const HostForRun&) = delete;
  HostForRun& operator=(const HostForRun&) = delete;

  FuzzHost& operator*() { return *HostSlot(); }
  FuzzHost* operator->() { return &*HostSlot(); }

 private:
  // What a run may change in a world: the game state and, in the rules target, the action
  // table; the database's other numbers are set as well, which costs little.
  static void SetNumbersFromSampleWorld(World& world) {
    const World& sample = SampleWorld();
    world.state = sample.state;
    Database& db = world.db;
    static_cast<DatabaseHeader&>(db) = sample.db;
    db.ActionTable = sample.db.ActionTable;
    db.ItemNoun = sample.db.ItemNoun;
    db.ObjectPictures = sample.db.ObjectPictures;
    db.SpareNumbers = sample.db.SpareNumbers;
  }

  // Everything of a kept engine but its world, as a new engine has it, freeing what the run
  // allocated there: the engine is built again, and its world and undo ring (emptied) are
  // moved into it, which allocates nothing.
  static void ResetAllButTheWorld(Engine& engine) {
    World world = std::move(engine.world);
    UndoHistory undo = std::move(engine.undo);
    undo.Clear();
    const Host host = engine.host;
    std::destroy_at(&engine);
    std::construct_at(&engine, host);
    engine.world = std::move(world);
    engine.undo = std::move(undo);
  }

  static std::optional<FuzzHost>& HostSlot() {
    static std::optional<FuzzHost> host;  // one run at a time
    return host;
  }
  static std::optional<Engine>& EngineSlot() {
    static std::optional<Engine> engine;
    return engine;
  }
  static UndoHistory& Ring() {
    static UndoHistory undo;
    return undo;
  }
  Start start_;
};

}  // namespace talework::fuzz
