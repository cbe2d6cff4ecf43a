#include "taletool/PictureTool.h"

#include <cstdio>
#include <set>

namespace talework::tool {
namespace {

std::string Hex(std::uint32_t colour) {
  char text[8] = {};
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour));
  return text;
}

int ColourIndex(std::uint32_t colour) {
  for (std::size_t i = 0; i < kColours.size(); ++i) {
    if (kColours[i] == colour) return static_cast<int>(i);
  }
  return -1;
}

// The background for `palette`, or -1 when the colours do not fit it: every colour that is
// not one of the palette's three must be the background, so there may be one such colour.
int FitBackground(const std::set<int>& colours, int palette, std::optional<int> background) {
  int found = background.value_or(-1);
  for (int colour : colours) {
    const bool inPalette = colour >= 2 && colour <= 7 && colour % 2 == palette;
    if (inPalette || colour == found) continue;
    if (found >= 0) return -1;
    found = colour;
  }
  return found >= 0 ? found : 0;  // only palette colours used: black background
}

}  // namespace

PakToImage PakToRgb(const PakFile& file, std::optional<int> palette, bool wholeScreen) {
  PakToImage result;
  Picture rect;
  if (wholeScreen) {
    rect = {0, 0, kScreenWidth, kScreenHeight, {}};
  } else if (!PictureRect(file.header, rect)) {
    result.error =
        "the header (S " + std::to_string(file.header.start) + ", E " + std::to_string(file.header.limit) +
        ", W " + std::to_string(file.header.width) +
        ") places the rows outside the screen; --screen shows the whole screen as the engine would draw it";
    return result;
  }
  ReadVideo(DecodePak(file), rect);
  const int shown = palette.value_or(file.header.palette);
  result.image.width = rect.width;
  result.image.height = rect.height;
  for (std::uint8_t value : rect.pixels) {
    result.image.pixels.push_back(
        kColours[static_cast<std::size_t>(PixelColour(value, file.header.background, shown))]);
  }
  return result;
}

ImageToPak RgbToPak(const RgbImage& image, int x, int y, bool doubled, std::optional<int> palette,
                    std::optional<int> background) {
  ImageToPak result;
  std::set<int> colours;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const int colour = ColourIndex(image.pixels[i]);
    if (colour < 0) {
      result.error = "the pixel at " + std::to_string(i % static_cast<std::size_t>(image.width)) + "," +
                     std::to_string(i / static_cast<std::size_t>(image.width)) + " has the colour " +
                     Hex(image.pixels[i]) + ", which is none of the 16 colours of the graphics mode";
      return result;
    }
    colours.insert(colour);
  }
  result.palette = -1;
  for (int p : {0, 1}) {
    if (palette && *palette != p) continue;
    if (const int bg = FitBackground(colours, p, background); bg >= 0) {
      result.palette = p;
      result.background = bg;
      break;
    }
  }
  if (result.palette < 0) {
    std::string used;
    for (int colour : colours) used += " " + Hex(kColours[static_cast<std::size_t>(colour)]);
    result.error = "the colours" + used + " are not a background and the colours of one palette " +
                   "(palette 0: 00AA00 AA0000 AA5500, palette 1: 00AAAA AA00AA AAAAAA)";
    return result;
  }
  Picture picture{x, y, image.width, image.height, {}};
  for (std::uint32_t rgb : image.pixels) {
    const int colour = ColourIndex(rgb);
    int value = 0;  // the background, also where it equals a palette colour
    if (colour != result.background) value = (colour - result.palette) / 2;
    picture.pixels.push_back(static_cast<std::uint8_t>(value));
  }
  PakWrite written = EncodePak(picture, result.background, result.palette, doubled);
  result.bytes = std::move(written.bytes);
  result.error = std::move(written.error);
  return result;
}

}  // namespace talework::tool
