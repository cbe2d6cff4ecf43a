// The entry point of the browser build: the page calls TaleworkRun once per game it
// plays, after writing the game's files into the in-memory file system. Everything a run
// needs lives in this call, so the page can end one run and start the next.

#include <emscripten.h>

#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "app/Game.h"
#include "app/GameDirectory.h"
#include "app/GameKeeper.h"
#include "app/PlayerMap.h"
#include "app/PlayerRecords.h"
#include "engine/Engine.h"
#include "frontends/FrontendConsole.h"
#include "frontends/web/WebFrontend.h"
#include "host/HostFileSystem.h"
#include "host/HostServices.h"

using namespace talework;

namespace {

EM_JS(void, PageSaveWritten, (const char* path), { Module.taleworkSaveWritten(UTF8ToString(path)); });
EM_ASYNC_JS(void, PageSaveWanted, (const char* path),
            { await Module.taleworkSaveWanted(UTF8ToString(path)); });
EM_JS(void, PageColumnsAnswered, (int answer), { Module.taleworkColumnsAnswered(answer); });
EM_JS(void, PageKeptChanged, (const char* path), { Module.taleworkKeptChanged(UTF8ToString(path)); });
EM_ASYNC_JS(int, PageAskContinue, (), { return (await Module.taleworkAskContinue()) ? 1 : 0; });
EM_JS(void, PageRunEnded, (int status, const char* reason),
      { Module.taleworkRunEnded(status, UTF8ToString(reason)); });

// The in-memory file system of the page. A save written there is done at once; the page
// then keeps it in the browser without the engine waiting. Before a save is read, the page
// reads the browser's copies again, which another tab may have saved since.
class PageFileSystem : public HostFileSystem {
 public:
  PageFileSystem(std::filesystem::path gameDirectory, std::filesystem::path saveDirectory)
      : HostFileSystem(std::move(gameDirectory)), saveDirectory_(std::move(saveDirectory)) {}

  std::optional<std::string> ReadFile(std::string_view name, std::size_t maxBytes) const override {
    if (IsSave(name)) PageSaveWanted(Resolve(name).c_str());
    return HostFileSystem::ReadFile(name, maxBytes);
  }

  std::string WriteFileSafely(std::string_view name, std::string_view data) override {
    std::string failure = HostFileSystem::WriteFileSafely(name, data);
    if (failure.empty() && IsSave(name)) PageSaveWritten(Resolve(name).c_str());
    return failure;
  }

 private:
  bool IsSave(std::string_view name) const { return Resolve(name).parent_path() == saveDirectory_; }

  std::filesystem::path saveDirectory_;
};

std::uint64_t SeedFrom(std::string_view text) {
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::random_device{}();
  return seed;
}

}  // namespace

// The folder of the in-memory file system the kept games are written to; the page keeps a
// copy of each in the browser (Module.taleworkKeptChanged) and puts them back before a run.
constexpr const char* kKeptDirectory = "/kept";

// Plays the game in `gameDirectory` until its input ends (the page ends it to open another
// game) or the program ends. The game is kept after every turn, and a kept one is offered
// on the page's panel (Module.taleworkAskContinue). Saves go to `saveDirectory`; `columns` answers the
// columns question (0 asks it, and tells the page the player's answer); `seed` is a decimal seed, or empty
// for a random one. Tells the page the exit status and, when it is not 0, the reason, and returns the status.
extern "C" EMSCRIPTEN_KEEPALIVE int TaleworkRun(const char* gameDirectory, const char* saveDirectory,
                                                int columns, const char* seed) {
  PageFileSystem files(gameDirectory, saveDirectory);
  FilePrinter printer(std::string(gameDirectory) + "/PRINTER.TXT");
  SeededRandom random(SeedFrom(seed));
  FrontendConsole console(std::make_unique<WebFrontend>(), FrontendConsole::Graphics::Painted, kDelayUnitMs);

  Engine engine(Host{console, files, printer, random, console, console.Video()});
  OfferCompletion(console, engine);
  OfferMap(console, engine);
  if (columns != 0) engine.settings.ColumnsAnswer = columns;
  engine.settings.ColumnsAnswered = [](int answer) { PageColumnsAnswered(answer); };
  engine.settings.SaveDirectory = saveDirectory;
  GameKeeper keeper(console, random, kKeptDirectory, false);
  keeper.SetQuestion([] { return PageAskContinue() != 0; });
  keeper.SetFileChanged([](const std::filesystem::path& file) { PageKeptChanged(file.c_str()); });
  keeper.SetWriter([](const std::filesystem::path& file, std::string_view data) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return out.flush() ? std::string() : "it cannot be written in the page's memory";
  });
  int status = 0;
  std::string reason;
  try {
    status = RunProgram(engine, &keeper);
    if (status != 0) reason = engine.haltReason;
  } catch (const std::exception& error) {
    status = 1;
    reason = error.what();
  }
  console.Close();
  PageRunEnded(status, reason.c_str());
  return status;
}
