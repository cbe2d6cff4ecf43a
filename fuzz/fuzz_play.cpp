// Plays the sample game with arbitrary typed lines: whatever the player types, the engine
// answers, never crashes, hangs or reads outside a table. The first byte picks 40 or 80
// columns (and the trace), the rest is the input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHost.h"
#include "app/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const int kColumns[] = {40, 80, -1};
  talework::fuzz::HostForRun run(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), data[0]);
  talework::fuzz::FuzzHost& host = *run;
  host.engine.settings.ColumnsAnswer = kColumns[data[0] % 3];
  talework::RunProgram(host.engine);
  return 0;
}
