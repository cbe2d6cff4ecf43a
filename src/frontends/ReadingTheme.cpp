#include "frontends/ReadingTheme.h"

#include <algorithm>
#include <cmath>

namespace talework {
namespace {

// A channel of 0 to 255 in linear light (the sRGB curve undone).
double Linear(std::uint32_t channel) {
  const double value = static_cast<double>(channel & 0xFF) / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t colour) {
  return 0.2126 * Linear(colour >> 16) + 0.7152 * Linear(colour >> 8) + 0.0722 * Linear(colour);
}

}  // namespace

PaneColours ColoursOf(PaneTheme theme) {
  // Paper and ink: not pure white or black, which glare on a large screen.
  if (theme == PaneTheme::Light) return {0xFAF8F3, 0x1E1E1E, 0x1D4E89, 0x5F5F5F, 0x8A3B00};
  return {0x161616, 0xE4E4E4, 0x8DB8F0, 0xA0A0A0, 0xF0B060};
}

PaneTheme OtherTheme(PaneTheme theme) {
  return theme == PaneTheme::Light ? PaneTheme::Dark : PaneTheme::Light;
}

double ContrastRatio(std::uint32_t first, std::uint32_t second) {
  const double a = Luminance(first);
  const double b = Luminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace talework
