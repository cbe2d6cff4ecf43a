// Keeping a turn: the kept game's file made from the run (packing the graphics screen and
// the state), read back, and written to the disk as it is after every turn (a temporary,
// synced, renamed). The run is the sample game's in 40 columns after a few commands, the
// seed of the fuzz target.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "host/SafeFile.h"
#include "saves/KeptGame.h"

namespace talework::bench {
namespace {

namespace fs = std::filesystem;

// The seed file less its first byte (which picks the fuzz target's framing).
std::string KeptFile() {
  std::ifstream in(fs::path(TALEWORK_SOURCE_DIR) / "fuzz" / "seeds" / "fuzz_kept" / "sample-file",
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str().substr(1);
}

std::uint64_t HashOf(const std::string& file) {
  std::uint64_t hash = 0;
  for (int i = 0; i < 8; ++i)
    hash |= static_cast<std::uint64_t>(static_cast<unsigned char>(file[10 + i])) << (8 * i);
  return hash;
}

void BM_KeptGameBytes(benchmark::State& state) {
  const std::string file = KeptFile();
  const KeptGame kept = std::get<KeptGame>(ReadKeptGame(file, HashOf(file)));
  for (auto _ : state) benchmark::DoNotOptimize(KeptGameBytes(kept));
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_KeptGameBytes);

void BM_ReadKeptGame(benchmark::State& state) {
  const std::string file = KeptFile();
  for (auto _ : state) benchmark::DoNotOptimize(ReadKeptGame(file, HashOf(file)));
}
BENCHMARK(BM_ReadKeptGame);

// The write after every turn, on the disk of the temporary folder.
void BM_KeepTurnOnDisk(benchmark::State& state) {
  const std::string file = KeptFile();
  std::string folder = (fs::temp_directory_path() / "talework-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return state.SkipWithError("no temporary folder");
  for (auto _ : state) benchmark::DoNotOptimize(ReplaceFileSafely(fs::path(folder) / "game.kept", file));
  fs::remove_all(folder);
}
BENCHMARK(BM_KeepTurnOnDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talework::bench
