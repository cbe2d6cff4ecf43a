#include "taletool/PictureTool.h"

#include <array>
#include <cstdio>
#include <map>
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

// How far apart two colours look: squared differences weighted for the eye, which sees
// green best and blue least.
long Distance(std::uint32_t a, std::uint32_t b) {
  const auto channel = [](std::uint32_t c, int shift) { return static_cast<long>((c >> shift) & 0xFF); };
  const long dr = channel(a, 16) - channel(b, 16);
  const long dg = channel(a, 8) - channel(b, 8);
  const long db = channel(a, 0) - channel(b, 0);
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// The four colours a picture can show: the background, then the palette's three.
std::array<std::uint32_t, 4> Shown(int palette, int background) {
  std::array<std::uint32_t, 4> shown{};
  for (int value = 0; value < 4; ++value)
    shown[static_cast<std::size_t>(value)] =
        kColours[static_cast<std::size_t>(PixelColour(value, background, palette))];
  return shown;
}

// The pixel value whose colour is nearest to `rgb` (the first of equals: the background
// before the palette's colours).
int NearestValue(const std::array<std::uint32_t, 4>& shown, std::uint32_t rgb) {
  int best = 0;
  for (int value = 1; value < 4; ++value) {
    if (Distance(shown[static_cast<std::size_t>(value)], rgb) <
        Distance(shown[static_cast<std::size_t>(best)], rgb))
      best = value;
  }
  return best;
}

// Maps every colour to the nearest of a background and a palette's three, choosing the
// pair (unless given) that changes the image least.
void MapToNearest(const RgbImage& image, std::optional<int> palette, std::optional<int> background,
                  ImageToPak& result, std::vector<std::uint8_t>& values) {
  // Neighbouring pixels mostly share a colour: each run of one colour is counted at once.
  std::map<std::uint32_t, long> counts;
  for (std::size_t i = 0, run = 1; i < image.pixels.size(); i += run) {
    run = 1;
    while (i + run < image.pixels.size() && image.pixels[i + run] == image.pixels[i]) ++run;
    counts[image.pixels[i]] += static_cast<long>(run);
  }
  long bestCost = -1;
  for (int p : {0, 1}) {
    if (palette && *palette != p) continue;
    for (int bg = 0; bg < 16; ++bg) {
      if (background && *background != bg) continue;
      const auto shown = Shown(p, bg);
      long cost = 0;
      for (const auto& [rgb, count] : counts)
        cost += count * Distance(shown[static_cast<std::size_t>(NearestValue(shown, rgb))], rgb);
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        result.palette = p;
        result.background = bg;
      }
    }
  }
  const auto shown = Shown(result.palette, result.background);
  values.reserve(image.pixels.size());
  int value = 0;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t rgb = image.pixels[i];
    if (i == 0 || rgb != image.pixels[i - 1]) value = NearestValue(shown, rgb);
    if (shown[static_cast<std::size_t>(value)] != rgb) ++result.changedPixels;
    values.push_back(static_cast<std::uint8_t>(value));
  }
}

// The pixel values of an image whose colours are exactly a background and one palette's
// colours; an error when they are not.
void MapExactly(const RgbImage& image, std::optional<int> palette, std::optional<int> background,
                ImageToPak& result, std::vector<std::uint8_t>& values) {
  // Neighbouring pixels mostly share a colour: each run of one colour is looked up once.
  std::array<bool, kColours.size()> seen{};
  int colour = -1;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    if (i == 0 || image.pixels[i] != image.pixels[i - 1]) colour = ColourIndex(image.pixels[i]);
    if (colour < 0) {
      result.error = "the pixel at " + std::to_string(i % static_cast<std::size_t>(image.width)) + "," +
                     std::to_string(i / static_cast<std::size_t>(image.width)) + " has the colour " +
                     Hex(image.pixels[i]) +
                     ", which is none of the 16 colours of the graphics mode (--nearest maps each colour "
                     "to the nearest one)";
      return;
    }
    seen[static_cast<std::size_t>(colour)] = true;
  }
  std::set<int> colours;
  for (std::size_t index = 0; index < seen.size(); ++index) {
    if (seen[index]) colours.insert(static_cast<int>(index));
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
    for (int shown : colours) used += " " + Hex(kColours[static_cast<std::size_t>(shown)]);
    result.error = "the colours" + used + " are not a background and the colours of one palette " +
                   "(palette 0: 00AA00 AA0000 AA5500, palette 1: 00AAAA AA00AA AAAAAA; --nearest maps " +
                   "each colour to the nearest one)";
    return;
  }
  values.reserve(image.pixels.size());
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    if (i == 0 || image.pixels[i] != image.pixels[i - 1]) colour = ColourIndex(image.pixels[i]);
    int value = 0;  // the background, also where it equals a palette colour
    if (colour != result.background) value = (colour - result.palette) / 2;
    values.push_back(static_cast<std::uint8_t>(value));
  }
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
                    std::optional<int> background, bool nearest) {
  ImageToPak result;
  Picture picture{x, y, image.width, image.height, {}};
  if (nearest) {
    MapToNearest(image, palette, background, result, picture.pixels);
  } else {
    MapExactly(image, palette, background, result, picture.pixels);
    if (!result.error.empty()) return result;
  }
  PakWrite written = EncodePak(picture, result.background, result.palette, doubled);
  result.bytes = std::move(written.bytes);
  result.error = std::move(written.error);
  return result;
}

}  // namespace talework::tool
