#pragma once
// An engine for benchmarks: the plain front-end writing into nothing, a seeded random
// source, no pauses, the printer on /dev/null. The screen model works as in play (rows
// wrap, scroll and leave the screen); only the bytes are thrown away.

#include <memory>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "engine/Engine.h"
#include "frontends/plain/PlainConsole.h"
#include "host/HostFileSystem.h"
#include "host/HostServices.h"
#include "world/DatabaseLoader.h"

namespace talework::bench {

class BenchEngine {
 public:
  explicit BenchEngine(int columns = 80) {
    engine_->settings.ScreenWidth = columns;
    console_.SetColumns(columns);
  }
  Engine& operator*() { return *engine_; }
  Engine* operator->() { return engine_.get(); }

  // Loads a database text as a game start does, without printing.
  void Load(const std::string& text) {
    ParseDatabase("ADV01.DAT", text, engine_->world);
    RequestTableIndexes(*engine_);
    CopyHeaderToVariables(*engine_);
  }

 private:
  std::istringstream in_;
  std::ostream out_{nullptr};  // a stream without a buffer drops what is written to it
  PlainConsole console_{in_, out_, false};
  HostFileSystem files_;
  FilePrinter printer_{"/dev/null"};
  SeededRandom random_{1};
  SleepDelay delay_{0, false};
  std::unique_ptr<Engine> engine_ =
      std::make_unique<Engine>(Host{console_, files_, printer_, random_, delay_});
};

}  // namespace talework::bench
