#pragma once
// Converting between picture files and colour images: the four pixel values shown in the
// background colour and the three colours of a palette.

#include <optional>
#include <string>

#include "taletool/Pak.h"
#include "taletool/PngFile.h"

namespace talework::tool {

struct PakToImage {
  RgbImage image;
  std::string error;
};
// The picture's rectangle (or, with `wholeScreen`, the whole 320 x 200 screen) in colour;
// `palette` replaces the file's palette when given.
PakToImage PakToRgb(const PakFile& file, std::optional<int> palette, bool wholeScreen);

struct ImageToPak {
  Bytes bytes;
  int background = 0;
  int palette = 0;
  long changedPixels = 0;  // with `nearest`: the pixels whose colour was replaced
  std::string error;
};
// Encodes a colour image standing at (x, y). Every colour must be the background or one of
// the palette's three; palette and background are found from the colours used unless given.
// With `nearest`, any colours are taken: each becomes the nearest of the four, and the
// palette and background not given are those that change the image least.
ImageToPak RgbToPak(const RgbImage& image, int x, int y, bool doubled, std::optional<int> palette,
                    std::optional<int> background, bool nearest = false);

}  // namespace talework::tool
