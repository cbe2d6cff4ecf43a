// Decoding a picture that fills the picture area, 320 by 160 pixels, with its data drawn
// once or doubled in width.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "pictures/Decoder.h"
#include "screen/VideoBuffer.h"

namespace talework::bench {
namespace {

// The block of a picture of 80 video bytes by 160 scan lines: runs of 16 literal bytes
// and runs of 48 repeated ones, so that the picture fits the picture buffer.
PictureWords FullPicture(bool doubled) {
  const int dataBytes = (doubled ? 40 : 80) * 160;
  std::vector<std::uint8_t> block(16, 0);
  for (int drawn = 0; drawn < dataBytes; drawn += 64) {
    block.push_back(15);  // 16 literal bytes
    for (int i = 0; i < 16; ++i) block.push_back(static_cast<std::uint8_t>(drawn / 64 + i * 17));
    block.push_back(128 + 47);  // one byte drawn 48 times
    block.push_back(static_cast<std::uint8_t>(0x1B + drawn / 64));
  }
  const auto word = [&block](std::size_t at, int value) {
    block[at] = static_cast<std::uint8_t>(value & 0xFF);
    block[at + 1] = static_cast<std::uint8_t>(value >> 8);
  };
  word(0, static_cast<int>(block.size()) + 7);  // L: the run stream ends at L - 8
  word(6, doubled ? 1 : 0);
  word(8, 0);         // S: the top-left corner
  word(10, 80 * 80);  // E: 80 rows in each bank
  word(12, 80);       // W: a whole line
  PictureWords words{};
  for (std::size_t i = 0; i < block.size() && i / 2 < words.size(); ++i) {
    words[i / 2] = static_cast<std::uint16_t>(words[i / 2] | (i % 2 == 0 ? block[i] : block[i] << 8));
  }
  return words;
}

void BM_DecodePicture(benchmark::State& state) {
  const PictureWords picture = FullPicture(state.range(0) != 0);
  VideoBuffer video;
  for (auto _ : state) {
    DecodePicture(picture, video);
    benchmark::DoNotOptimize(video.At(8192 + 6399));
  }
  state.SetLabel(state.range(0) != 0 ? "doubled" : "single");
}
BENCHMARK(BM_DecodePicture)->Arg(0)->Arg(1);

}  // namespace
}  // namespace talework::bench
