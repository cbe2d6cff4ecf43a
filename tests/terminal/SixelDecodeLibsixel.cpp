/*
 * Decodes Sixel bytes into an RGB image with libsixel. When the decode fails, the image is
 * returned as it was constructed, with no pixels added.
 */
#include <sixel/sixel.h>

#include <cstdlib>
#include <vector>

#include "terminal/SixelDecode.h"

namespace talework::test {

bool CanDecodeSixel() {
  return true;
}

RgbImage SixelImage(const std::string& bytes) {
  std::vector<unsigned char> input(bytes.begin(), bytes.end());
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int width = 0;
  int height = 0;
  int colours = 0;
  RgbImage image;
  if (SIXEL_SUCCEEDED(sixel_decode_raw(input.data(), static_cast<int>(input.size()), &pixels, &width, &height,
                                       &palette, &colours, nullptr))) {
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) {
      // Each pixel is a palette index, and an index past the palette falls back to entry 0: with
      // 16 colours, index 5 reads bytes 15 to 17 and index 16 reads bytes 0 to 2.
      const int colour = pixels[i] < colours ? pixels[i] : 0;
      for (int c = 0; c < 3; ++c) image.rgb.push_back(palette[3 * colour + c]);
    }
  }
  std::free(pixels);   // NOLINT(cppcoreguidelines-no-malloc): libsixel's default allocator
  std::free(palette);  // NOLINT(cppcoreguidelines-no-malloc)
  return image;
}

}  // namespace talework::test
