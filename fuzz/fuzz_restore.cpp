// Restores a saved game of the sample game from arbitrary file contents and plays a few
// turns with it: a file is either refused with its reason or taken, and whatever values it
// brings (rooms, items, flags and variables out of every range) the game plays on without
// reading or writing outside a table.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzHost.h"
#include "app/Game.h"
#include "app/TurnLoop.h"
#include "saves/SavedGameFile.h"

namespace {

constexpr const char* kScript = "look\ni\nn\ns\ne\nw\nu\nd\ntake key\nopen door\nsave\na\nwait\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talework::fuzz::HostForRun run(kScript, 1, talework::fuzz::Start::SampleWorld);
  talework::fuzz::FuzzHost& host = *run;
  talework::Engine& engine = host.engine;
  talework::CopyHeaderToVariables(engine);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const talework::SavedGameRead read =
      talework::ReadSavedGame("SAVEGA.DAT", bytes, engine.db(), engine.state());
  if (!read.state) return 0;
  engine.state() = *read.state;
  // The restored pictures flag decides the text window, as after a restore in play.
  const bool pictures = engine.state().Flag(talework::kPicturesFlag) != 0;
  engine.settings.ScreenWidth = pictures ? 40 : 80;
  engine.settings.GraphicsMode = pictures;
  host.console.SetColumns(engine.settings.ScreenWidth);
  try {
    talework::TurnLoop(engine, false);
  } catch (const talework::InputEnded&) {
  }
  return 0;
}
