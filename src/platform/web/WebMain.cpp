// The entry point of the browser build: the page calls TaleworkRun once per game it
// plays, after writing the game's files into the in-memory file system. Everything a run
// needs lives in this call, so the page can end one run and start the next.

#include <emscripten.h>

#include <charconv>
#include <cstdint>
#include <exception>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "app/GameDirectory.h"
#include "app/PlayerRecords.h"
#include "engine/Engine.h"
#include "platform/FrontendConsole.h"
#include "platform/HostFileSystem.h"
#include "platform/HostServices.h"
#include "platform/TextPainter.h"
#include "platform/VideoBuffer.h"
#include "platform/web/WebFrontend.h"

using namespace talework;

namespace {

EM_JS(void, PageSavesChanged, (), { Module.taleworkSavesChanged(); });
EM_JS(void, PageRunEnded, (int status, const char* reason),
      { Module.taleworkRunEnded(status, UTF8ToString(reason)); });

// The in-memory file system of the page; the page stores a written save in the browser.
class PageFileSystem : public HostFileSystem {
 public:
  using HostFileSystem::HostFileSystem;
  std::string WriteFileSafely(std::string_view name, std::string_view data) override {
    std::string failure = HostFileSystem::WriteFileSafely(name, data);
    if (failure.empty()) PageSavesChanged();
    return failure;
  }
};

std::uint64_t SeedFrom(std::string_view text) {
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::random_device{}();
  return seed;
}

}  // namespace

// Plays the game in `gameDirectory` until its input ends (the page ends it to open another
// game) or the program ends. Saves go to `saveDirectory`; `columns` answers the columns
// question (0 asks it); `seed` is a decimal seed, or empty for a random one. Tells the page
// the exit status and, when it is not 0, the reason, and returns the status.
extern "C" EMSCRIPTEN_KEEPALIVE int TaleworkRun(const char* gameDirectory, const char* saveDirectory,
                                                int columns, const char* seed) {
  PageFileSystem files(gameDirectory);
  FilePrinter printer(std::string(gameDirectory) + "/PRINTER.TXT");
  SeededRandom random(SeedFrom(seed));
  VideoBuffer video;
  FrontendConsole console(std::make_unique<WebFrontend>(), &video, kDelayUnitMs);
  TextPainter painter(video, console.Grid());
  console.Grid().SetPainter(&painter);

  Engine engine(Host{console, files, printer, random, console, &video});
  OfferCompletion(console, engine);
  if (columns != 0) engine.settings.ColumnsAnswer = columns;
  engine.settings.SaveDirectory = saveDirectory;
  int status = 0;
  std::string reason;
  try {
    status = RunProgram(engine);
    if (status != 0) reason = engine.haltReason;
  } catch (const std::exception& error) {
    status = 1;
    reason = error.what();
  }
  console.Close();
  PageRunEnded(status, reason.c_str());
  return status;
}
