// What a picture change costs the terminal in pixels: the encode of the picture area as
// Sixel (at its own 320 x 160 and scaled to cells of 10 x 20) and as the kitty protocol's
// compressed RGB, and the check of a turn that changes no picture.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "frontends/TerminalPictures.h"
#include "frontends/terminal/PixelPicture.h"
#include "frontends/terminal/SixelEncoder.h"
#include "screen/VideoBuffer.h"

namespace talework::bench {
namespace {

// A picture area of every colour in stripes and dots, as busy as a drawn picture.
VideoBuffer BusyScreen() {
  VideoBuffer video;
  video.SetBackground(1);
  video.Change([](std::span<std::uint8_t, VideoBuffer::kBytes> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 37) ^ (i >> 5));
  });
  return video;
}

void BM_SixelPictureArea(benchmark::State& state) {
  // Cells of 0 x 0: the area at its own size.
  const bool own = state.range(0) == 0;
  const PicturePlacement placement =
      own ? PicturePlacement{0, 0, 0, 0, kAreaWidth, kAreaHeight, 0, 0}
          : PlacePicture(0, 0,
                         CellPixels{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  const std::vector<std::uint8_t> area = PictureAreaColours(BusyScreen());
  const int width = placement.width;
  const int height = placement.height;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string sixel = SixelBytes(ScaledColours(area, width, height), width, height);
    bytes = sixel.size();
    benchmark::DoNotOptimize(sixel.data());
  }
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + ", " + std::to_string(bytes) +
                 " bytes");
}
BENCHMARK(BM_SixelPictureArea)->Args({0, 0})->Args({10, 20})->Unit(benchmark::kMillisecond);

void BM_KittyPictureArea(benchmark::State& state) {
  const std::vector<std::uint8_t> area = PictureAreaColours(BusyScreen());
  const PicturePlacement placement = PlacePicture(0, 0, CellPixels{});
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string kitty = KittyPictureBytes(CompressedRgb(area), placement);
    bytes = kitty.size();
    benchmark::DoNotOptimize(kitty.data());
  }
  state.SetLabel(std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_KittyPictureArea)->Unit(benchmark::kMillisecond);

// A turn whose text changed the screen (its version) but not the picture area.
void BM_FollowUnchangedPicture(benchmark::State& state) {
  VideoBuffer video = BusyScreen();
  PixelPicture pixels(SixelBuilt() ? PictureProtocol::Sixel : PictureProtocol::Kitty, CellPixels{});
  TerminalFrame frame;
  frame.pictureRow = 0;
  frame.pictureColumn = 0;
  pixels.Follow(frame, &video);
  for (auto _ : state) {
    video.Put(VideoBuffer::kBytes - 1,
              static_cast<std::uint8_t>(state.iterations()));  // row 199: the text window
    const PixelPicture::Update update = pixels.Follow(frame, &video);
    benchmark::DoNotOptimize(update.bytes.size());
  }
}
BENCHMARK(BM_FollowUnchangedPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talework::bench
