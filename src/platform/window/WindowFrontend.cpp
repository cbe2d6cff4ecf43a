/*
 * Opens an SDL window, draws the attached screen into it and turns SDL events into keys. NextKey
 * is the main loop: it presents the screen, sleeps until an event comes and passes it to
 * HandleEvent until one yields a key. Present compares the screen with the last frame drawn, so
 * calling it often is cheap, and exposed_ forces a redraw when only the window changed. A screen
 * must be attached before keys are read or frames presented, as both use it unchecked. Once Close
 * has cleared window_, drawing, pausing and beeping do nothing and NextKey reports the end of
 * input.
 */
#include "platform/window/WindowFrontend.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Cp437.h"
#include "platform/Png.h"
#include "platform/ScreenGrid.h"
#include "platform/ScreenImage.h"
#include "platform/UserDirectories.h"
#include "platform/VideoBuffer.h"

namespace talework {
namespace {

// Window pixels per screen pixel at the start: 320 x 3 by 240 x 3 opens a 960 by 720 window, which
// is 4:3.
constexpr int kStartScale = 3;

// Printable keys yield nothing here; their characters arrive separately as SDL_TEXTINPUT events.
std::optional<EditKey> EditKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
      return EditKey::Left;
    case SDLK_RIGHT:
      return EditKey::Right;
    case SDLK_HOME:
      return EditKey::Home;
    case SDLK_END:
      return EditKey::End;
    case SDLK_BACKSPACE:
      return EditKey::Backspace;
    case SDLK_DELETE:
      return EditKey::Delete;
    case SDLK_UP:
      return EditKey::Up;
    case SDLK_DOWN:
      return EditKey::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return EditKey::Enter;
    default:
      return std::nullopt;
  }
}

// Without this test, pressing Alt for Alt-Enter would already end a key wait.
bool IsModifier(SDL_Keycode key) {
  return key == SDLK_LSHIFT || key == SDLK_RSHIFT || key == SDLK_LCTRL || key == SDLK_RCTRL ||
         key == SDLK_LALT || key == SDLK_RALT || key == SDLK_LGUI || key == SDLK_RGUI ||
         key == SDLK_CAPSLOCK || key == SDLK_NUMLOCKCLEAR;
}

// SDL falls back to drivers that show nothing when it finds no display; a window nobody
// can see would wait for keys that never come.
bool InvisibleDriver(const char* driver) {
  // A string_view must not be built from a null pointer, so no driver becomes an empty name and
  // counts as invisible.
  const std::string_view name = driver != nullptr ? driver : "";
  return name.empty() || name == "offscreen" || name == "dummy" || name == "evdev";
}

}  // namespace

// The destructor does not run when a constructor throws, so each failure path below undoes what
// was already set up.
WindowFrontend::WindowFrontend(WindowScaling scaling, std::filesystem::path shotDirectory)
    : scaling_(scaling), shotDirectory_(std::move(shotDirectory)) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  if (InvisibleDriver(SDL_GetCurrentVideoDriver())) {
    // Fetched before SDL_Quit, after which SDL has no current driver to name.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "none";
    SDL_Quit();
    throw std::runtime_error("no display: SDL offers only its " + driver + " video driver");
  }
  window_ = SDL_CreateWindow("talework", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * kStartScale,
                             240 * kStartScale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr) sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (sdlRenderer_ == nullptr) {
    // Copied first, because the cleanup calls may change SDL's error text.
    const std::string reason = SDL_GetError();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error("no window: " + reason);
  }
  // Nearest-neighbour scaling keeps the text crisp.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_StartTextInput();
}

WindowFrontend::~WindowFrontend() {
  Close();
}

// May be called repeatedly, and the destructor calls it again: a null window_ marks the work as
// done. The texture goes before its renderer, and the renderer before its window.
void WindowFrontend::Close() {
  if (window_ == nullptr) return;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
}

void WindowFrontend::Present() {
  if (window_ == nullptr) return;
  const std::uint64_t version =
      screen_->grid.Version() + (screen_->video != nullptr ? screen_->video->Version() : 0);
  const Shown now{version, screen_->mode, screen_->caret};
  if (now == shown_ && !exposed_) return;
  shown_ = now;
  exposed_ = false;
  RgbImage image = RenderScreen(*screen_);
  // The caret is drawn into this frame's image only, so screenshots, which render the screen
  // afresh, do not show it. In a 320-pixel image of 40 columns, row 3, column 5 gives x 32 to 39
  // and y 23, the last line of an 8-pixel cell.
  if (screen_->caret && image.width > 0) {
    // The caret: a bar under the character cell at the editing position.
    const int cellWidth = image.width / screen_->grid.Columns();
    const int x0 = (screen_->caret->column - 1) * cellWidth;
    const int y = screen_->caret->row * 8 - 1;
    for (int x = x0; x < x0 + cellWidth && x < image.width; ++x) {
      if (y < 0 || y >= image.height) continue;
      const auto at = static_cast<std::size_t>((y * image.width + x) * 3);
      image.rgb[at] = image.rgb[at + 1] = image.rgb[at + 2] = 0xFF;
    }
  }
  // The texture is kept between frames and made anew only when the image size changes, as on a
  // switch of mode. SDL applies the scale quality hint at creation, so the hint must be set before
  // this point.
  if (texture_ == nullptr || textureWidth_ != image.width || textureHeight_ != image.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                 image.width, image.height);
    textureWidth_ = image.width;
    textureHeight_ = image.height;
  }
  if (texture_ == nullptr) return;
  SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width * 3);
  int outputWidth = 0;
  int outputHeight = 0;
  // Measured in renderer pixels, which can outnumber the window's own units on a high-DPI display.
  SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth, &outputHeight);
  const FrameRect fit = FitFrame(outputWidth, outputHeight, image.width, image.height, scaling_);
  const SDL_Rect destination{fit.x, fit.y, fit.width, fit.height};
  // Black fills whatever the fitted picture leaves uncovered.
  SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
  SDL_RenderClear(sdlRenderer_);
  SDL_RenderCopy(sdlRenderer_, texture_, nullptr, &destination);
  SDL_RenderPresent(sdlRenderer_);
}

void WindowFrontend::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  exposed_ = true;
}

void WindowFrontend::SaveScreenshot() {
  std::error_code error;
  // Takes the first free number, so existing shots are kept; with all 9999 taken nothing is
  // written. For n = 7, 10007 without its first digit gives 0007.
  for (int n = 1; n < 10000; ++n) {
    const std::string digits = std::to_string(10000 + n).substr(1);
    const std::filesystem::path path =
        PicturesDirectory(shotDirectory_, ProcessEnvironment) / ("talework-" + digits + ".png");
    if (std::filesystem::exists(path, error)) continue;
    WritePng(path.string(), RenderScreen(*screen_));
    return;
  }
}

// An empty result means the event was dealt with or ignored and the wait goes on.
std::optional<Key> WindowFrontend::HandleEvent(const SDL_Event& event, InputWait wait) {
  switch (event.type) {
    case SDL_QUIT:
      return Key{Key::Kind::Ended};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return Key{Key::Kind::Ended};
      exposed_ = true;
      return std::nullopt;
    case SDL_TEXTINPUT: {
      // A key wait is ended by SDL_KEYDOWN, so the text belonging to that key is dropped.
      if (wait == InputWait::Key) return std::nullopt;
      const std::string typed = Utf8ToCp437(event.text.text);
      if (typed.empty()) return std::nullopt;
      return Key{Key::Kind::Edit, EditKey::Character, static_cast<std::uint8_t>(typed.front())};
    }
    case SDL_KEYDOWN: {
      const SDL_Keycode code = event.key.keysym.sym;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      // Tested before the wait and the edit keys, so that window shortcuts neither end a key wait
      // nor enter the typed line.
      if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
        ToggleFullscreen();
        return std::nullopt;
      }
      if (code == SDLK_F12) {
        SaveScreenshot();
        return std::nullopt;
      }
      // Any key but a modifier ends a key wait.
      if (wait == InputWait::Key) return IsModifier(code) ? std::nullopt : std::optional<Key>(Key{});
      if (const std::optional<EditKey> edit = EditKeyOf(code)) return Key{Key::Kind::Edit, *edit};
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

Key WindowFrontend::NextKey(InputWait wait) {
  if (window_ == nullptr) return Key{Key::Kind::Ended};
  for (;;) {
    Present();
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) continue;
    if (const std::optional<Key> key = HandleEvent(event, wait)) {
      // The character the key of a key wait typed must not reach the next line.
      if (wait == InputWait::Key) SDL_FlushEvent(SDL_TEXTINPUT);
      return *key;
    }
  }
}

void WindowFrontend::Pause(int ms) {
  // A negative time cast to Uint32 would become a huge delay: -1 would last about 49 days.
  if (window_ == nullptr || ms <= 0) return;
  // Shows pending output first, since nothing is redrawn during the delay.
  Present();
  SDL_Delay(static_cast<Uint32>(ms));
}

void WindowFrontend::Beep() {
  // No sound device is assumed: the window blinks once instead.
  if (window_ != nullptr) SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY);
}

}  // namespace talework
