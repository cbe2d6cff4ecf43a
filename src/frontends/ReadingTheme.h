#pragma once
// The colours of the reading view's pane, light and dark, and the contrast between two
// colours as screen readers' guidelines measure it: every text colour of a theme stands at
// least kMinimumContrast against the theme's background, so that the text reads well
// whatever the room's picture looks like.

#include <cstdint>

namespace talework {

enum class PaneTheme { Light, Dark };

// Colours as 0xRRGGBB.
struct PaneColours {
  std::uint32_t background = 0;
  std::uint32_t text = 0;    // what the game printed
  std::uint32_t typed = 0;   // what the player typed
  std::uint32_t muted = 0;   // the separator of a cleared screen, the scroll bar
  std::uint32_t accent = 0;  // the "more" and "press a key" marks, the caret
};

inline constexpr double kMinimumContrast = 4.5;

PaneColours ColoursOf(PaneTheme theme);
// The other theme.
PaneTheme OtherTheme(PaneTheme theme);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white): the ratio of
// their relative luminances, each plus 0.05.
double ContrastRatio(std::uint32_t first, std::uint32_t second);

}  // namespace talework
