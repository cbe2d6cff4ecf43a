#include "screen/ShotScale.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace talework {
namespace {

// One axis of the scaling: for each new pixel, the old pixels it covers and how much of
// each. In units of 1/(old * new) of the axis, old pixel i covers [i * new, (i + 1) * new)
// and new pixel j covers [j * old, (j + 1) * old), so every weight is a whole number and
// each new pixel's weights add up to `old`.
struct Tap {
  int from = 0;
  int weight = 0;
};

std::vector<std::vector<Tap>> Taps(int oldSize, int newSize) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(newSize));
  for (int j = 0; j < newSize; ++j) {
    const long long begin = static_cast<long long>(j) * oldSize;
    const long long end = begin + oldSize;
    for (auto i = static_cast<int>(begin / newSize); i < oldSize && static_cast<long long>(i) * newSize < end;
         ++i) {
      const long long covered = std::min(end, static_cast<long long>(i + 1) * newSize) -
                                std::max(begin, static_cast<long long>(i) * newSize);
      if (covered > 0) taps[static_cast<std::size_t>(j)].push_back(Tap{i, static_cast<int>(covered)});
    }
  }
  return taps;
}

}  // namespace

RgbImage ScaledByArea(const RgbImage& image, int width, int height) {
  const auto pixels = static_cast<std::size_t>(std::max(image.width, 0)) *
                      static_cast<std::size_t>(std::max(image.height, 0));
  if (width <= 0 || height <= 0 || pixels == 0 || image.rgb.size() < pixels * 3) return RgbImage{};
  // Across first, into sums still to be divided by the old width; then down.
  const std::vector<std::vector<Tap>> across = Taps(image.width, width);
  const std::vector<std::vector<Tap>> down = Taps(image.height, height);
  std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(image.height) *
                                  3);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* from =
        &image.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3];
    std::uint32_t* to = &rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3];
    for (int x = 0; x < width; ++x) {
      for (const Tap& tap : across[static_cast<std::size_t>(x)]) {
        for (int c = 0; c < 3; ++c) {
          to[x * 3 + c] +=
              static_cast<std::uint32_t>(from[tap.from * 3 + c]) * static_cast<std::uint32_t>(tap.weight);
        }
      }
    }
  }
  RgbImage scaled{
      width, height,
      std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)};
  const std::uint64_t whole =
      static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width * 3; ++x) {
      std::uint64_t sum = 0;
      for (const Tap& tap : down[static_cast<std::size_t>(y)]) {
        sum += std::uint64_t{rows[static_cast<std::size_t>(tap.from) * static_cast<std::size_t>(width) * 3 +
                                  static_cast<std::size_t>(x)]} *
               static_cast<std::uint64_t>(tap.weight);
      }
      scaled.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3 +
                 static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((sum + whole / 2) / whole);
    }
  }
  return scaled;
}

RgbImage FourByThreeShot(const RgbImage& frame) {
  return ScaledByArea(frame, kShotWidth, kShotHeight);
}

}  // namespace talework
