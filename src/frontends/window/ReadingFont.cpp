/*
 * Opens a regular and a bold face with SDL_ttf, measures them and draws code page 437 text in
 * either. The constructor and SetSize both end in Measure, which fills a table of advances by
 * style and byte. Width only adds up entries of that table, while Render converts the text to
 * UTF-8 and lets SDL_ttf draw it; both choose the face by PaneStyle, so a width belongs to the
 * face that is drawn.
 */
#include "frontends/window/ReadingFont.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "host/ProgramFiles.h"
#include "screen/Cp437.h"

namespace talework {
namespace {

SDL_Color ColourOf(std::uint32_t rgb) {
  return SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

TTF_Font* Open(const std::string& path, int pixels) {
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
  if (font != nullptr) TTF_SetFontKerning(font, 0);
  return font;
}

}  // namespace

std::string ReadingFont::RegularPath() {
  const char* chosen = std::getenv("TALEWORK_READING_FONT");
  return chosen != nullptr && *chosen != '\0' ? chosen : ReadingFontFile(false);
}

ReadingFont::ReadingFont(int pixels) : pixels_(pixels) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("no fonts: ") + TTF_GetError());
  const std::string path = RegularPath();
  regular_ = Open(path, pixels);
  if (regular_ == nullptr) {
    // A constructor that throws gets no destructor call, so the library is shut down here.
    TTF_Quit();
    throw std::runtime_error("the reading view needs the font " + path +
                             " (Debian package fonts-dejavu-core); it cannot be opened");
  }
  // The bold face beside it; without one, the regular face made bold.
  const bool ours = path == ReadingFontFile(false);
  bold_ =
      ours && std::filesystem::exists(ReadingFontFile(true)) ? Open(ReadingFontFile(true), pixels) : nullptr;
  if (bold_ == nullptr) {
    bold_ = Open(path, pixels);
    if (bold_ != nullptr) TTF_SetFontStyle(bold_, TTF_STYLE_BOLD);
  }
  // When no second handle opens, both styles share one; SetSize and the destructor compare the
  // pointers so as not to resize or close it twice.
  if (bold_ == nullptr) bold_ = regular_;
  Measure();
}

ReadingFont::~ReadingFont() {
  if (bold_ != regular_) TTF_CloseFont(bold_);
  TTF_CloseFont(regular_);
  TTF_Quit();
}

void ReadingFont::SetSize(int pixels) {
  if (pixels == pixels_) return;
  pixels_ = pixels;
  TTF_SetFontSize(regular_, pixels);
  if (bold_ != regular_) TTF_SetFontSize(bold_, pixels);
  Measure();
}

void ReadingFont::Measure() {
  lineHeight_ = std::max(1, TTF_FontLineSkip(regular_));
  for (int style = 0; style < 2; ++style) {
    TTF_Font* font = style == 0 ? regular_ : bold_;
    for (int byte = 0; byte < 256; ++byte) {
      const std::string_view glyph = Cp437Glyph(static_cast<std::uint8_t>(byte));
      std::size_t pos = 0;
      const char32_t point = DecodeUtf8(glyph, pos);
      int minX = 0;
      int maxX = 0;
      int minY = 0;
      int maxY = 0;
      int advance = 0;
      if (TTF_GlyphMetrics32(font, static_cast<Uint32>(point), &minX, &maxX, &minY, &maxY, &advance) != 0) {
        // A glyph without metrics still takes room: half the pixel size, 9 at size 18.
        advance = pixels_ / 2;
      }
      advances_[static_cast<std::size_t>(style)][static_cast<std::size_t>(byte)] = std::max(0, advance);
    }
  }
}

int ReadingFont::Width(std::string_view text, PaneStyle style) const {
  const auto& advances = advances_[style == PaneStyle::Typed ? 1 : 0];
  int width = 0;
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
  for (const char c : text) width += advances[static_cast<std::uint8_t>(c)];
  return width;
}

// The caller frees the surface. The buffer utf8_ is reused from call to call, so one font cannot
// render on two threads at once.
SDL_Surface* ReadingFont::Render(std::string_view text, PaneStyle style, std::uint32_t colour,
                                 std::uint32_t background) const {
  if (text.empty()) return nullptr;
  utf8_.clear();
  AppendCp437AsUtf8(text, utf8_);
  return TTF_RenderUTF8_Shaded(FontOf(style), utf8_.c_str(), ColourOf(colour), ColourOf(background));
}

}  // namespace talework
