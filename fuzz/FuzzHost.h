#pragma once
// The host services of a fuzzed run: scripted input, output thrown away, the sample game's
// files in memory, a seeded random source, no pauses, and a graphics screen the text is
// painted into.

#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "MemoryFileSystem.h"
#include "engine/Engine.h"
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

struct FuzzHost {
  FuzzHost(std::string input, unsigned seed)
      : in(std::move(input)),
        console(in, out, false),
        random(seed),
        painter(video, console.Grid()),
        engine(Host{console, files, printer, random, delay, &video}) {
    console.Grid().SetPainter(&painter);
    // A table that runs in circles reaches a guard of the scan in any case; lower guards
    // find that sooner, so that more tables are tried each second.
    engine.scan.Limits =
        ScanLimits{.Rules = 2000, .Integers = 50000, .BytesPrinted = 20000, .FileCommands = 16};
  }

  std::istringstream in;
  NullBuffer discarded;
  std::ostream out{&discarded};
  PlainConsole console;
  MemoryFileSystem files;
  NullPrinter printer;
  SeededRandom random;
  SleepDelay delay{0, false};
  VideoBuffer video;
  TextPainter painter;
  Engine engine;
};

// The host of one run, built in the same memory every run, so that the engine's tables are
// not taken from fresh memory each time (which the address sanitizer hands out page by page,
// its quarantine holding back what was freed), and torn down when the run ends, so that a run
// frees what it allocated (else libFuzzer runs it again to look for a leak). The undo ring
// is kept, emptied, for the next run.
class HostForRun {
 public:
  HostForRun(std::string input, unsigned seed) {
    Slot().emplace(std::move(input), seed);
    Slot()->engine.undo = std::move(Ring());
  }
  ~HostForRun() {
    Ring() = std::move(Slot()->engine.undo);
    Ring().Clear();
    Slot().reset();
  }
  HostForRun(const HostForRun&) = delete;
  HostForRun& operator=(const HostForRun&) = delete;

  FuzzHost& operator*() { return *Slot(); }
  FuzzHost* operator->() { return &*Slot(); }

 private:
  static std::optional<FuzzHost>& Slot() {
    static std::optional<FuzzHost> host;  // one run at a time
    return host;
  }
  static UndoHistory& Ring() {
    static UndoHistory undo;
    return undo;
  }
};

}  // namespace talework::fuzz
