// The window's map panel: opening and closing it, its keys and pointer, its drawing (the
// rest of WindowFrontend is in WindowFrontend.cpp; the panel itself in WindowMap.cpp).

#include <cstdio>
#include <exception>

#include "frontends/ReadingFrame.h"
#include "frontends/window/WindowFrontend.h"

namespace talework {
namespace {

// The map's font a little smaller than the reading view's first size: more rooms fit.
constexpr int kMapFontPixels = kDefaultFontPixels * 4 / 5;

}  // namespace

void WindowFrontend::ToggleMap() {
  exposed_ = true;
  lookShown_.reset();
  if (MapShown()) {
    mapShown_ = false;
    Present();
    return;
  }
  if (!screen_->map) {
    Notify("no map in this program");
    return;
  }
  if (map_ == nullptr) {
    int windowWidth = 0;
    int outputWidth = 0;
    SDL_GetWindowSize(window_, &windowWidth, nullptr);
    SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth, nullptr);
    try {
      map_ = std::make_unique<WindowMap>(
          sdlRenderer_, windowWidth > 0 ? kMapFontPixels * outputWidth / windowWidth : kMapFontPixels);
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "talework: %s: no map\n", failure.what());
      Notify("no map: its font is missing");
      return;
    }
  }
  map_->Show(screen_->map());
  mapShown_ = true;
  Present();
}

bool WindowFrontend::MapKey(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_LEFT:
      map_->Move(-1, 0);
      return true;
    case SDLK_RIGHT:
      map_->Move(1, 0);
      return true;
    case SDLK_UP:
    case SDLK_PAGEUP:
      map_->Move(0, key.sym == SDLK_UP ? -1 : -3);
      return true;
    case SDLK_DOWN:
    case SDLK_PAGEDOWN:
      map_->Move(0, key.sym == SDLK_DOWN ? 1 : 3);
      return true;
    case SDLK_F4:
    case SDLK_F12:
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
      return false;  // the window's own keys, and the keys held with another
    default:
      ToggleMap();
      return false;
  }
}

void WindowFrontend::MapPointer(int x, int y) {
  if (!MapShown()) return;
  int windowWidth = 0;
  int outputWidth = 0;
  SDL_GetWindowSize(window_, &windowWidth, nullptr);
  SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth, nullptr);
  const int scale = windowWidth > 0 && outputWidth > windowWidth ? outputWidth / windowWidth : 1;
  map_->Point(x * scale, y * scale);
}

void WindowFrontend::PresentMap() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
  if (!exposed_ && !map_->Changed(width, height)) return;
  exposed_ = false;
  map_->Draw(width, height);
  SDL_RenderPresent(sdlRenderer_);
}

RgbImage WindowFrontend::MapFrameImage() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
  map_->Draw(width, height);
  return DrawnFrameImage();
}

}  // namespace talework
