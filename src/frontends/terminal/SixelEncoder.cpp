/*
 * Turns a picture of standard colour numbers into a Sixel sequence with libsixel. SixelBytes sets
 * up a dither object holding the fixed palette and an output object whose callback gathers the
 * encoded pieces in a string, then encodes in one call. Any failure on the way gives an empty
 * string.
 */
#include "frontends/terminal/SixelEncoder.h"

#include <sixel/sixel.h>

#include <array>
#include <memory>

#include "screen/RgbImage.h"

namespace talework {
namespace {

// Deleters for unique_ptr, so that each early return drops the libsixel reference too.
struct DitherRelease {
  void operator()(sixel_dither_t* dither) const { sixel_dither_unref(dither); }
};
struct OutputRelease {
  void operator()(sixel_output_t* output) const { sixel_output_unref(output); }
};

// Called by libsixel for each piece of output; `bytes` is the string that SixelBytes gave to
// sixel_output_new.
int Append(char* data, int size, void* bytes) {
  static_cast<std::string*>(bytes)->append(data, static_cast<std::size_t>(size));
  return size;
}

}  // namespace

bool SixelBuilt() {
  return true;
}

std::string SixelBytes(const std::vector<std::uint8_t>& colours, int width, int height) {
  // The encoder gets a bare pointer and trusts the sizes, so 320 x 160 needs exactly 51200
  // entries. Signs are tested first, since a negative number would turn huge in the cast.
  if (width <= 0 || height <= 0 ||
      colours.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return {};
  }
  // The pixels are palette indexes already, in a fixed palette: nothing is quantised or
  // dithered, which keeps an encode to a pass over the pixels.
  sixel_dither_t* rawDither = nullptr;
  if (SIXEL_FAILED(sixel_dither_new(&rawDither, static_cast<int>(kStandardColours.size()), nullptr)))
    return {};
  const std::unique_ptr<sixel_dither_t, DitherRelease> dither(rawDither);
  std::array<unsigned char, kStandardColours.size() * 3> palette{};
  for (std::size_t i = 0; i < kStandardColours.size(); ++i) {
    // Three bytes for each colour, red first: colour 2 fills bytes 6 to 8. The casts keep the low
    // eight bits.
    palette[3 * i] = static_cast<unsigned char>(kStandardColours[i] >> 16);
    palette[3 * i + 1] = static_cast<unsigned char>(kStandardColours[i] >> 8);
    palette[3 * i + 2] = static_cast<unsigned char>(kStandardColours[i]);
  }
  sixel_dither_set_palette(dither.get(), palette.data());
  sixel_dither_set_pixelformat(dither.get(), SIXEL_PIXELFORMAT_PAL8);

  std::string bytes;
  sixel_output_t* rawOutput = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&rawOutput, Append, &bytes, nullptr))) return {};
  const std::unique_ptr<sixel_output_t, OutputRelease> output(rawOutput);
  // libsixel reads the pixels only, whatever its parameter says.
  std::vector<unsigned char> pixels(colours.begin(), colours.end());
  // On failure `bytes` may hold part of an image, so an empty string is returned instead.
  if (SIXEL_FAILED(sixel_encode(pixels.data(), width, height, 8, dither.get(), output.get()))) return {};
  return bytes;
}

}  // namespace talework
