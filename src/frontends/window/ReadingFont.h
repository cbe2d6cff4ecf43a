#pragma once
// The reading view's TrueType font (SDL2_ttf): DejaVu Sans from Debian's fonts-dejavu-core,
// its bold face for what the player typed. Text is measured by a table of glyph advances
// (kerning off, so that widths add up as the pane's wrapping needs) and drawn shaded on the
// pane's background, so that a line is an opaque texture that costs a plain copy to draw.

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontends/PaneLayout.h"

namespace talework {

class ReadingFont {
 public:
  // The font file: $TALEWORK_READING_FONT when set, else DejaVu Sans where Debian puts it.
  static std::string RegularPath();

  // Opens the font at `pixels`; throws std::runtime_error that names the missing file and
  // the package that has it.
  explicit ReadingFont(int pixels);
  ~ReadingFont();
  ReadingFont(const ReadingFont&) = delete;
  ReadingFont& operator=(const ReadingFont&) = delete;

  void SetSize(int pixels);
  int Size() const { return pixels_; }
  // The distance from one row of text to the next.
  int LineHeight() const { return lineHeight_; }

  // The width of `text` (code page 437) in `style`.
  int Width(std::string_view text, PaneStyle style) const;
  // `text` drawn in `colour` on `background` (0xRRGGBB); null when nothing can be drawn.
  SDL_Surface* Render(std::string_view text, PaneStyle style, std::uint32_t colour,
                      std::uint32_t background) const;

 private:
  TTF_Font* FontOf(PaneStyle style) const { return style == PaneStyle::Typed ? bold_ : regular_; }
  void Measure();

  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  int pixels_ = 0;
  int lineHeight_ = 1;
  std::array<std::array<int, 256>, 2> advances_{};
  mutable std::string utf8_;
};

}  // namespace talework
