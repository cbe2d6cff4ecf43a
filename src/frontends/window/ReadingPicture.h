#pragma once
// The picture area of 40-column play (scan lines 0 to 159) as the reading view shows it:
// scaled sharply into its rectangle (whole multiples with nearest neighbour, then smoothed,
// as the classic view scales the whole screen), so that every pixel of the picture looks
// the same size. The scaled picture is kept as a texture of the rectangle's size, made
// again only when the picture area's pixels or the rectangle change, so that a redraw of
// the window copies it without scaling.

#include <SDL.h>

#include <array>
#include <cstdint>

#include "frontends/ReadingFrame.h"
#include "screen/FrameFit.h"

namespace talework {

class VideoBuffer;

class ReadingPicture {
 public:
  explicit ReadingPicture(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ReadingPicture();
  ReadingPicture(const ReadingPicture&) = delete;
  ReadingPicture& operator=(const ReadingPicture&) = delete;

  // Draws the picture area of `video` into `rect` of the current render target.
  void Draw(const VideoBuffer& video, const PaneRect& rect);
  // The textures' contents were lost (the renderer was reset): they are made again.
  void Invalidate() { valid_ = false; }

 private:
  // Whether the picture area differs from the one last scaled (and keeps it if so).
  bool Changed(const VideoBuffer& video);
  void Scale(const VideoBuffer& video, const PaneRect& rect);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* source_ = nullptr;    // 320x160, one pixel a screen pixel
  SDL_Texture* enlarged_ = nullptr;  // at whole multiples
  SDL_Texture* scaled_ = nullptr;    // at the rectangle's size
  Prescale enlargedScale_;
  PaneRect scaledRect_;
  bool valid_ = false;
  // The picture area last scaled: its bytes (both banks), background and palette.
  std::array<std::uint8_t, 2 * 6400> bytes_{};
  int background_ = -1;
  int palette_ = -1;
};

}  // namespace talework
