// Runs the sample game's vocabulary and rooms with an arbitrary action table: whatever the
// rules' bytes say, the scan, the conditions and the commands must never crash, hang or
// reach outside a table. The first byte picks the columns, the trace, whether the tables are
// indexed as a game start does (so both ways are tried) and the seed; the rest is the table.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzHost.h"
#include "app/Game.h"
#include "app/TurnLoop.h"
#include "engine/Engine.h"
#include "host/HostFileSystem.h"
#include "world/DatabaseLoader.h"

namespace {

constexpr const char* kScript =
    "look\ntake lamp\ndrop lamp\nn\ne\nw\nd\ntake lamp and key\ni\nwait\nsave\na\nopen door with key\n"
    "again\nit\ny\nb\nquit\nn\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  talework::fuzz::HostForRun run(kScript, data[0], talework::fuzz::Start::SampleWorld);
  talework::fuzz::FuzzHost& host = *run;
  talework::Engine* engine = &host.engine;
  talework::PlainConsole& console = host.console;
  talework::Database& db = engine->db();
  const std::size_t count = std::min<std::size_t>(size - 1, talework::kMaxActionIndex + 1);
  std::copy(data + 1, data + 1 + count, db.ActionTable.begin());
  db.LastActionIndex = static_cast<talework::Int16>(count - 1);
  engine->settings.ScreenWidth = (data[0] & 1) != 0 ? 40 : 80;
  engine->settings.GraphicsMode = engine->settings.ScreenWidth == 40;
  engine->settings.DebugLevel = (data[0] & 2) != 0 ? 2 : 0;
  console.SetColumns(engine->settings.ScreenWidth);
  talework::GameState& state = engine->state();
  talework::CopyHeaderToVariables(*engine);
  if ((data[0] & 4) != 0) talework::RequestTableIndexes(*engine);
  if (engine->settings.GraphicsMode) state.SetFlag(talework::kPicturesFlag, talework::kTrue);
  try {
    talework::TurnLoop(*engine, true);
  } catch (const talework::InputEnded&) {
  }
  return 0;
}
