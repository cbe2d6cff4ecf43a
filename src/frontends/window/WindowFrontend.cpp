#include "frontends/window/WindowFrontend.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frontends/ReadingFrame.h"
#include "frontends/ScreenOverlay.h"
#include "frontends/window/WindowKeys.h"
#include "host/Png.h"
#include "host/UserDirectories.h"
#include "screen/Cp437.h"
#include "screen/ScreenGrid.h"
#include "screen/ShotScale.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

constexpr int kStartScale = 3;
constexpr Uint64 kBlinkMs = 500;
// The mark blinks to catch the eye and then stays lit: a window left waiting for a key
// sleeps instead of drawing twice a second for ever.
constexpr Uint64 kBlinkForMs = 10000;
constexpr Uint64 kFlashMs = 150;
// The longest a wait sleeps before it looks at the signals' flag again.
constexpr int kSignalLookMs = 200;
constexpr int kWheelRows = 3;

// SDL falls back to drivers that show nothing when it finds no display; a window nobody
// can see would wait for keys that never come.
bool InvisibleDriver(const char* driver) {
  const std::string_view name = driver != nullptr ? driver : "";
  return name.empty() || name == "offscreen" || name == "dummy" || name == "evdev";
}

}  // namespace

WindowFrontend::WindowFrontend(WindowScaling scaling, std::filesystem::path shotDirectory, ViewChoice view)
    : scaling_(scaling), shotDirectory_(std::move(shotDirectory)) {
  // The signals are ours (SDL would turn only two of them into a quit event), so that every
  // ending signal closes the window the same way.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  signals_ = std::make_unique<SignalWatch>(false);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  if (InvisibleDriver(SDL_GetCurrentVideoDriver())) {
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "none";
    SDL_Quit();
    throw std::runtime_error("no display: SDL offers only its " + driver + " video driver");
  }
  // The screen three times its size, 4:3, inside the frame's margin.
  window_ = SDL_CreateWindow(
      "talework", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * kStartScale + 2 * kLeastFrameMargin,
      240 * kStartScale + 2 * kLeastFrameMargin, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // Below the screen's own 320x240 (and the margin) the 8x8 characters could no longer be read.
  if (window_ != nullptr) {
    SDL_SetWindowMinimumSize(window_, 320 + 2 * kLeastFrameMargin, 240 + 2 * kLeastFrameMargin);
  }
  if (window_ != nullptr) sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (sdlRenderer_ == nullptr) {
    const std::string reason = SDL_GetError();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error("no window: " + reason);
  }
  SDL_StartTextInput();
  if (view == ViewChoice::Reading) readingShown_ = OpenReading();
}

WindowFrontend::~WindowFrontend() {
  Close();
}

void WindowFrontend::Close() {
  if (window_ == nullptr) return;
  reading_.reset();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  texture_ = enlarged_ = nullptr;
  for (SDL_Texture*& kept : kept_) {
    if (kept != nullptr) SDL_DestroyTexture(kept);
    kept = nullptr;
  }
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  beep_.Close();
  SDL_Quit();
  signals_.reset();
}

bool WindowFrontend::MarksLit() const {
  const Uint64 shownMs = SDL_GetTicks64() - keyWaitShownMs_;
  return shownMs >= kBlinkForMs || (shownMs / kBlinkMs) % 2 == 0;
}

RgbImage WindowFrontend::Frame(bool marksLit, bool withNotice) const {
  RgbImage image = RenderScreen(*screen_);
  ScreenOverlay overlay = ComposeOverlay(*screen_, scrollback_);
  if (withNotice && !notice_.empty()) {
    // On the top row, over the picture in 40-column play; short enough to leave the last
    // column, where a key wait's mark may stand, free.
    const auto room = static_cast<std::size_t>(std::max(0, screen_->grid.Columns() - 2));
    std::string bytes = notice_.size() > room ? notice_.substr(notice_.size() - room) : notice_;
    overlay.texts.push_back(OverlayText{1, 1, Utf8ToCp437(bytes), false});
  }
  PaintOverlay(image, overlay, screen_->grid.Columns(), marksLit);
  if (screen_->caret && overlay.page.empty() && image.width > 0) {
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
  return image;
}

void WindowFrontend::Present() {
  if (window_ == nullptr) return;
  const Uint64 now = SDL_GetTicks64();
  if (noticeUntilMs_ != 0 && now >= noticeUntilMs_) {
    noticeUntilMs_ = 0;
    notice_.clear();
    UpdateTitle();
  }
  echoed_.Follow(screen_->grid, screen_->caret);
  if (MapShown()) {
    PresentMap();
    return;
  }
  if (ReadingShown()) {
    PresentReading();
    return;
  }
  const std::uint64_t version =
      screen_->grid.Version() + (screen_->video != nullptr ? screen_->video->Version() : 0);
  const bool marksLit = screen_->keyWait && MarksLit();
  const Shown shownNow{version,          screen_->mode,       screen_->caret,     screen_->keyWait,
                       marksLit,         now < flashUntilMs_, scrollback_.Back(), scrollback_.Size(),
                       !notice_.empty(), screen_->hint};
  if (shownNow == shown_ && !exposed_) return;
  shown_ = shownNow;
  exposed_ = false;
  if (!DrawKept()) Draw(Frame(marksLit));
}

bool WindowFrontend::DrawKept() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
  Shown same = shown_;
  same.marksLit = same.flash = false;
  if (!(same == keptFor_) || width != keptWidth_ || height != keptHeight_) {
    keptValid_ = {false, false};
    keptFor_ = same;
    keptWidth_ = width;
    keptHeight_ = height;
  }
  const std::size_t which = shown_.marksLit ? 1 : 0;
  if (!shown_.keyWait || !keptValid_[which]) return false;
  SDL_RenderCopy(sdlRenderer_, kept_[which], nullptr, nullptr);
  if (shown_.flash) DrawFlash(width, height);
  SDL_RenderPresent(sdlRenderer_);
  return true;
}

// The target that keeps one of the blink's two frames, at the window's size.
SDL_Texture* WindowFrontend::KeptTarget(std::size_t which, int width, int height) {
  SDL_Texture*& kept = kept_[which];
  int w = 0;
  int h = 0;
  if (kept != nullptr &&
      (SDL_QueryTexture(kept, nullptr, nullptr, &w, &h) != 0 || w != width || h != height)) {
    SDL_DestroyTexture(kept);
    kept = nullptr;
  }
  if (kept == nullptr && SDL_RenderTargetSupported(sdlRenderer_)) {
    kept = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
  }
  return kept;
}

void WindowFrontend::Draw(const RgbImage& image) {
  if (texture_ == nullptr || textureWidth_ != image.width || textureHeight_ != image.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                 image.width, image.height);
    textureWidth_ = image.width;
    textureHeight_ = image.height;
  }
  if (texture_ == nullptr) return;
  SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width * 3);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth, &outputHeight);
  const FrameRect fit = FitFrame(outputWidth, outputHeight, image.width, image.height, scaling_);
  const SDL_Rect destination{fit.x, fit.y, fit.width, fit.height};
  const Prescale scale = SharpPrescale(image.width, image.height, fit);
  const bool exact = fit.width == image.width * scale.x && fit.height == image.height * scale.y;

  SDL_Texture* shown = texture_;
  if (!exact && scale != Prescale{} && SDL_RenderTargetSupported(sdlRenderer_)) {
    // Whole multiples with nearest neighbour into the enlarged texture, then smoothed.
    if (enlarged_ == nullptr || !(enlargedScale_ == scale)) {
      if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
      enlarged_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                    image.width * scale.x, image.height * scale.y);
      enlargedScale_ = scale;
    }
    if (enlarged_ != nullptr && SDL_SetRenderTarget(sdlRenderer_, enlarged_) == 0) {
      SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);
      SDL_SetRenderTarget(sdlRenderer_, nullptr);
      shown = enlarged_;
    }
  }
  // Smoothing only where the size is not a whole multiple; a whole multiple stays crisp.
  SDL_SetTextureScaleMode(shown, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  // In a key wait the frame is kept too, for the other half of the blink to find it.
  const std::size_t which = shown_.marksLit ? 1 : 0;
  SDL_Texture* kept = shown_.keyWait ? KeptTarget(which, outputWidth, outputHeight) : nullptr;
  const bool keeping = kept != nullptr && SDL_SetRenderTarget(sdlRenderer_, kept) == 0;
  SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
  SDL_RenderClear(sdlRenderer_);
  SDL_RenderCopy(sdlRenderer_, shown, nullptr, &destination);
  if (keeping) {
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    SDL_RenderCopy(sdlRenderer_, kept, nullptr, nullptr);
    keptValid_[which] = true;
  }
  if (shown_.flash) DrawFlash(outputWidth, outputHeight);
  SDL_RenderPresent(sdlRenderer_);
}

void WindowFrontend::DrawFlash(int width, int height) {
  // The border of the window lights up, as a CRT's overscan did for a beep on some machines.
  const int thickness = std::max(4, std::min(width, height) / 40);
  SDL_SetRenderDrawColor(sdlRenderer_, 0xFF, 0xFF, 0x55, 255);
  const SDL_Rect bands[] = {{0, 0, width, thickness},
                            {0, height - thickness, width, thickness},
                            {0, 0, thickness, height},
                            {width - thickness, 0, thickness, height}};
  SDL_RenderFillRects(sdlRenderer_, bands, 4);
}

void WindowFrontend::UpdateTitle() {
  if (window_ == nullptr) return;
  std::string title =
      screen_ == nullptr || screen_->title.empty() ? "talework" : Cp437ToUtf8(screen_->title) + " - talework";
  // The classic view shows the notice on the screen; the reading view has no room for it.
  if (!notice_.empty() && ReadingShown()) title += " - " + notice_;
  SDL_SetWindowTitle(window_, title.c_str());
}

void WindowFrontend::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  exposed_ = true;
}

RgbImage WindowFrontend::DrawnFrameImage() {
  RgbImage image;
  SDL_GetRendererOutputSize(sdlRenderer_, &image.width, &image.height);
  image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  if (image.rgb.empty() || SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGB24,
                                                image.rgb.data(), image.width * 3) != 0) {
    image = RgbImage{};
  }
  SDL_RenderPresent(sdlRenderer_);
  exposed_ = true;
  return image;
}

void WindowFrontend::SaveScreenshot() {
  // The next free number, taken by creating the file: a name that exists (a file, or a link
  // planted by someone else) is passed over, never written through.
  // The classic view as the CRT showed it, 4:3 at one size whatever the window's (without
  // its margins and bars); the map and the reading view, which have no such shape, as the
  // window shows them.
  const RgbImage frame = MapShown()       ? MapFrameImage()
                         : ReadingShown() ? ReadingFrameImage()
                                          : FourByThreeShot(Frame(true, false));
  for (int n = 1; n < 10000; ++n) {
    const std::string digits = std::to_string(10000 + n).substr(1);
    const std::filesystem::path path =
        PicturesDirectory(shotDirectory_, ProcessEnvironment) / ("talework-" + digits + ".png");
    const NewFile written = WriteNewCompressedPng(path, frame);
    if (written.nameTaken) continue;
    Notify(written.why.empty() ? "Saved " + path.filename().string() : "No screenshot: " + written.why);
    return;
  }
}

void WindowFrontend::Deliver(const Key& key, InputWait wait) {
  if (key.kind != Key::Kind::Ended) MarkSeen();
  if (ReadingShown()) {
    // Typing brings the newest text back; in a key wait any key ends the wait.
    if (wait == InputWait::Line) reading_->Live();
    keys_.Push(key);
    return;
  }
  if (scrollback_.Viewing() && key.kind != Key::Kind::Ended) {
    // Any other key brings back the live screen; in a key wait it does only that, so the
    // player sees what the wait is for before it ends.
    scrollback_.Live();
    if (wait == InputWait::Key) return;
  }
  keys_.Push(key);
}

void WindowFrontend::HandleEvent(const SDL_Event& event, InputWait wait) {
  switch (event.type) {
    case SDL_QUIT:
      keys_.Push(Key{Key::Kind::Ended});
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) keys_.Push(Key{Key::Kind::Ended});
      exposed_ = true;
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (reading_ != nullptr) reading_->Invalidate();
      keptValid_ = {false, false};
      exposed_ = true;
      return;
    case SDL_MOUSEWHEEL:
      HandleWheel(event.wheel);
      return;
    case SDL_MOUSEMOTION:
      MapPointer(event.motion.x, event.motion.y);
      return;
    case SDL_MOUSEBUTTONDOWN:
      MapPointer(event.button.x, event.button.y);
      return;
    case SDL_TEXTINPUT:
      HandleText(event.text, wait);
      return;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key.keysym, wait);
      return;
    default:
      return;
  }
}

void WindowFrontend::HandleWheel(const SDL_MouseWheelEvent& wheel) {
  const int rows = (wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1) * wheel.y * kWheelRows;
  if (MapShown()) {
    map_->Move(0, rows > 0 ? -1 : rows < 0 ? 1 : 0);
  } else if (ReadingShown()) {
    reading_->Scroll(rows);
  } else {
    LookBack(scrollback_, *screen_, rows);
  }
}

void WindowFrontend::HandleText(const SDL_TextInputEvent& input, InputWait wait) {
  // Each character is a key of its own (an input method may send several at once).
  // Ctrl with + or - sized the reading view's font: the character is not typed.
  if (dropText_) {
    dropText_ = false;
    return;
  }
  if (MapShown()) ToggleMap();  // typing goes on with the line
  const std::string_view text = input.text;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    DecodeUtf8(text, pos);
    Deliver(TypedCharacterKey(text.substr(start, pos - start)), wait);
  }
}

void WindowFrontend::HandleKeyDown(const SDL_Keysym& keysym, InputWait wait) {
  dropText_ = false;
  const SDL_Keycode code = keysym.sym;
  const bool alt = (keysym.mod & KMOD_ALT) != 0;
  if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
    ToggleFullscreen();
  } else if (code == SDLK_F2) {
    SwitchView();
  } else if (code == SDLK_F3 || (MapShown() && code == SDLK_ESCAPE)) {
    ToggleMap();
  } else if (MapShown() && MapKey(keysym)) {
    return;
  } else if (ReadingShown() && ReadingKey(keysym)) {
    return;
  } else if (code == SDLK_F12) {
    SaveScreenshot();
  } else if (code == SDLK_PAGEUP || code == SDLK_PAGEDOWN) {
    const int rows = ScrollPageRows(*screen_);
    LookBack(scrollback_, *screen_, code == SDLK_PAGEUP ? rows : -rows);
  } else if (const std::optional<Key> key = KeyOfPress(keysym)) {
    Deliver(*key, wait);
  }
}

int WindowFrontend::NextChangeMs() const {
  const Uint64 now = SDL_GetTicks64();
  Uint64 next = now + kSignalLookMs;
  // The reading view's marks do not blink, so that it sleeps while it waits.
  if (screen_->keyWait && !ReadingShown() && now - keyWaitShownMs_ < kBlinkForMs) {
    next = std::min(next, now + kBlinkMs - (now - keyWaitShownMs_) % kBlinkMs);
  }
  if (flashUntilMs_ > now) next = std::min(next, flashUntilMs_);
  if (noticeUntilMs_ > now) next = std::min(next, noticeUntilMs_);
  return static_cast<int>(std::max<Uint64>(1, next - now));
}

void WindowFrontend::WaitEvent(InputWait wait, int timeoutMs) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeoutMs) == 0) return;
  HandleEvent(event, wait);
  // Whatever else has come is taken at once, so the screen is drawn once for it all.
  while (SDL_PollEvent(&event) != 0) HandleEvent(event, wait);
}

Key WindowFrontend::NextKey(InputWait wait) {
  if (window_ == nullptr) return Key{Key::Kind::Ended};
  quietBeep_ = false;
  echoed_.Follow(screen_->grid, screen_->caret);
  if (wait == InputWait::Key) {
    // The mark is shown first; every event that came before it was typed ahead.
    ++keyWaits_;
    keyWaitShownMs_ = SDL_GetTicks64();
    Present();
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event, wait);
    keys_.BeginKeyWait();
  }
  for (;;) {
    if (signals_->EndAsked()) return Key{Key::Kind::Ended};
    if (const std::optional<Key> key = wait == InputWait::Key ? keys_.TakeWaitKey() : keys_.TakeLineKey()) {
      return *key;
    }
    Present();
    WaitEvent(wait, NextChangeMs());
  }
}

void WindowFrontend::Pause(int ms) {
  if (window_ == nullptr || ms <= 0) return;
  // Events keep coming in during the pause (keys typed ahead are queued, not lost).
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(ms);
  for (Uint64 now = SDL_GetTicks64(); now < end && !signals_->EndAsked(); now = SDL_GetTicks64()) {
    Present();
    WaitEvent(InputWait::Line, static_cast<int>(std::min<Uint64>(end - now, NextChangeMs())));
  }
}

void WindowFrontend::Beep() {
  if (window_ == nullptr) return;
  if (quietBeep_) {
    quietBeep_ = false;
    return;
  }
  flashUntilMs_ = SDL_GetTicks64() + kFlashMs;
  Present();
  beep_.Play();
}

}  // namespace talework
