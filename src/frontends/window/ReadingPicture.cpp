/*
 * Keeps the picture area as a texture already scaled to its rectangle, so that most redraws need
 * one copy. Draw calls Scale when Changed finds other video memory or colours, when the rectangle
 * is a different one, or while valid_ is false. Scale takes the pixels through source_, then
 * enlarged_ where needed, into scaled_, and sets valid_ only once scaled_ has been drawn.
 */
#include "frontends/window/ReadingPicture.h"

#include <algorithm>
#include <cstring>

#include "frontends/ScreenImage.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

constexpr int kWidth = VideoBuffer::kWidth;
constexpr int kHeight = 160;
// Each bank holds every other line: 80 lines of 80 bytes make the 6400 that bytes_ has room for
// twice.
constexpr int kBankBytes = kHeight / 2 * VideoBuffer::kBytesPerLine;

void Destroy(SDL_Texture*& texture) {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = nullptr;
}

// A texture of `width` x `height` to draw into, made again only when its size changes.
SDL_Texture* TargetOfSize(SDL_Renderer* renderer, SDL_Texture*& texture, int width, int height) {
  int w = 0;
  int h = 0;
  if (texture != nullptr && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 && w == width &&
      h == height) {
    return texture;
  }
  Destroy(texture);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
  return texture;
}

}  // namespace

ReadingPicture::~ReadingPicture() {
  Destroy(source_);
  Destroy(enlarged_);
  Destroy(scaled_);
}

// An answer of true also records the new state, so the caller has to rescale at once: a second
// call would say false. Lines below the picture area are not compared.
bool ReadingPicture::Changed(const VideoBuffer& video) {
  std::array<std::uint8_t, 2 * kBankBytes> bytes{};
  for (int i = 0; i < kBankBytes; ++i) {
    bytes[static_cast<std::size_t>(i)] = video.At(i);
    bytes[static_cast<std::size_t>(kBankBytes + i)] = video.At(VideoBuffer::kOddBank + i);
  }
  if (bytes == bytes_ && background_ == video.Background() && palette_ == video.Palette()) return false;
  bytes_ = bytes;
  background_ = video.Background();
  palette_ = video.Palette();
  return true;
}

void ReadingPicture::Scale(const VideoBuffer& video, const PaneRect& rect) {
  if (source_ == nullptr) {
    source_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  }
  if (source_ == nullptr) return;
  const RgbImage image = RenderVideo(video);
  SDL_UpdateTexture(source_, nullptr, image.rgb.data(), image.width * 3);  // the first 160 rows
  // Set on each pass, because the fallback in Draw leaves this texture on linear.
  SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
  scaledRect_ = rect;
  valid_ = false;
  if (!SDL_RenderTargetSupported(renderer_)) return;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  const FrameRect shown{rect.x, rect.y, rect.width, rect.height};
  const Prescale scale = SharpPrescale(kWidth, kHeight, shown);
  // At a scale of 3 by 3, a 960x480 rectangle is exact and is filled straight from source_; one of
  // 1000x500 is smoothed from enlarged_ at 960x480.
  const bool exact = rect.width == kWidth * scale.x && rect.height == kHeight * scale.y;
  SDL_Texture* from = source_;
  if (!exact && TargetOfSize(renderer_, enlarged_, kWidth * scale.x, kHeight * scale.y) != nullptr &&
      SDL_SetRenderTarget(renderer_, enlarged_) == 0) {
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    from = enlarged_;
  }
  if (TargetOfSize(renderer_, scaled_, rect.width, rect.height) != nullptr &&
      SDL_SetRenderTarget(renderer_, scaled_) == 0) {
    SDL_RenderCopy(renderer_, from, nullptr, nullptr);
    valid_ = true;
  }
  // Draw copies into the target its caller had set, so that target is put back even when a step
  // above failed.
  SDL_SetRenderTarget(renderer_, target);
}

void ReadingPicture::Draw(const VideoBuffer& video, const PaneRect& rect) {
  if (rect.Empty()) return;
  const bool changed = Changed(video);
  if (changed || !valid_ || !(rect == scaledRect_)) Scale(video, rect);
  const SDL_Rect destination{rect.x, rect.y, rect.width, rect.height};
  if (valid_) {
    SDL_RenderCopy(renderer_, scaled_, nullptr, &destination);
  } else if (source_ != nullptr) {
    // No texture to draw into: scaled on every draw instead.
    SDL_SetTextureScaleMode(source_, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, source_, nullptr, &destination);
  }
}

}  // namespace talework
