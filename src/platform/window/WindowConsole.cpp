/*
 * Drives the console from SDL events: ReadLine and WaitKey both go through NextKey, which draws
 * with Present, sleeps in SDL_WaitEvent and passes events to HandleEvent until one yields a key.
 * ReadLine applies the keys to a LineEcho and copies its caret position into the fields Present
 * draws from. Present compares the screen version and caret with the last frame and skips the work
 * when they match, unless `exposed_` demands a redraw. Closing the window leaves these loops by
 * the InputEnded exception.
 */
#include "platform/window/WindowConsole.h"

#include <cmath>
#include <stdexcept>

#include "platform/Cp437.h"
#include "platform/LineEcho.h"
#include "platform/UserDirectories.h"

namespace talework {
namespace {

constexpr int kStartScale = 3;

// Keys that type text are not listed: they give nullopt here and arrive as SDL_TEXTINPUT events
// instead.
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

bool IsModifier(SDL_Keycode key) {
  return key == SDLK_LSHIFT || key == SDLK_RSHIFT || key == SDLK_LCTRL || key == SDLK_RCTRL ||
         key == SDLK_LALT || key == SDLK_RALT || key == SDLK_LGUI || key == SDLK_RGUI ||
         key == SDLK_CAPSLOCK || key == SDLK_NUMLOCKCLEAR;
}

}  // namespace

WindowConsole::WindowConsole(ScreenRenderer renderer, ScreenVersion version, ImageWriter writer,
                             WindowScaling scaling, std::filesystem::path shotDirectory)
    : renderer_(std::move(renderer)),
      version_(std::move(version)),
      writer_(std::move(writer)),
      scaling_(scaling),
      shotDirectory_(std::move(shotDirectory)) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  window_ = SDL_CreateWindow("talework", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * kStartScale,
                             240 * kStartScale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr) sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (sdlRenderer_ == nullptr) {
    // Copied before the cleanup calls below, which could replace SDL's error text.
    const std::string reason = SDL_GetError();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error("no window: " + reason);
  }
  // Nearest-neighbour scaling keeps the text crisp.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_StartTextInput();
}

WindowConsole::~WindowConsole() {
  // Released in reverse order of creation, since the texture belongs to the renderer and the
  // renderer to the window.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void WindowConsole::Present() {
  const Shown now{version_(), editing_, caretRow_, caretColumn_};
  // A window event sets `exposed_` because the window may need repainting or have a new size
  // although the screen itself is unchanged.
  if (now == shown_ && !exposed_) return;
  shown_ = now;
  exposed_ = false;
  RgbImage image = renderer_(Grid());
  if (editing_ && image.width > 0) {
    // The caret: a bar under the character cell at the editing position.
    const int cellWidth = image.width / Grid().Columns();
    // Rows and columns count from 1 and a row is 8 pixels high: in a 320-pixel image with 40
    // columns, row 3, column 5 gives x 32 to 39 at y 23, the lowest pixel line of the cell.
    const int x0 = (caretColumn_ - 1) * cellWidth;
    const int y = caretRow_ * 8 - 1;
    for (int x = x0; x < x0 + cellWidth && x < image.width; ++x) {
      if (y < 0 || y >= image.height) continue;
      const auto at = static_cast<std::size_t>((y * image.width + x) * 3);
      image.rgb[at] = image.rgb[at + 1] = image.rgb[at + 2] = 0xFF;
    }
  }
  // The texture must match the image's size, so it is kept between frames and rebuilt only when
  // that changes.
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
  SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth, &outputHeight);
  const FrameRect fit = FitFrame(outputWidth, outputHeight, image.width, image.height, scaling_);
  const SDL_Rect destination{fit.x, fit.y, fit.width, fit.height};
  // Black fills whatever the fitted frame leaves uncovered.
  SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
  SDL_RenderClear(sdlRenderer_);
  SDL_RenderCopy(sdlRenderer_, texture_, nullptr, &destination);
  SDL_RenderPresent(sdlRenderer_);
}

void WindowConsole::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The screen version does not change with the window's size, so the redraw is forced.
  exposed_ = true;
}

void WindowConsole::SaveScreenshot() {
  std::error_code error;
  for (int n = 1; n < 10000; ++n) {
    // Adding 10000 and dropping the leading 1 pads with zeros: 7 becomes 10007 and then 0007.
    const std::string digits = std::to_string(10000 + n).substr(1);
    const std::filesystem::path path =
        PicturesDirectory(shotDirectory_, ProcessEnvironment) / ("talework-" + digits + ".png");
    // Existing shots are kept: the first free number is taken, and with all 9999 in use nothing is
    // written.
    if (std::filesystem::exists(path, error)) continue;
    writer_(path.string(), renderer_(Grid()));
    return;
  }
}

bool WindowConsole::HandleEvent(const SDL_Event& event, Wait wait, EditKey& key, std::uint8_t& byte) {
  switch (event.type) {
    case SDL_QUIT:
      throw InputEnded{};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw InputEnded{};
      exposed_ = true;
      return false;
    case SDL_TEXTINPUT: {
      const std::string typed = Utf8ToCp437(event.text.text);
      if (typed.empty()) return false;
      key = EditKey::Character;
      byte = static_cast<std::uint8_t>(typed.front());
      return true;
    }
    case SDL_KEYDOWN: {
      const SDL_Keycode code = event.key.keysym.sym;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      // Checked ahead of the wait and the edit keys, so switching to fullscreen does not end a key
      // wait and Alt+Enter does not submit the line.
      if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
        ToggleFullscreen();
        return false;
      }
      if (code == SDLK_F12) {
        SaveScreenshot();
        return false;
      }
      if (wait == Wait::Key) {
        // Any key but a modifier ends a key wait; its character (if any) is dropped with it.
        if (IsModifier(code)) return false;
        key = EditKey::Enter;
        return true;
      }
      if (const std::optional<EditKey> edit = EditKeyOf(code)) {
        key = *edit;
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

std::string WindowConsole::ReadLine(bool questionMark) {
  LineEcho line(Grid(), editor_, questionMark);
  editing_ = true;
  caretRow_ = line.CaretRow();
  caretColumn_ = line.CaretColumn();
  for (;;) {
    EditKey key = EditKey::Enter;
    std::uint8_t byte = 0;
    NextKey(Wait::Line, key, byte);
    const bool done = line.Apply(key, byte);
    // Refreshed after each key so that the next Present in NextKey draws the caret where the edit
    // left it.
    caretRow_ = line.CaretRow();
    caretColumn_ = line.CaretColumn();
    if (done) break;
  }
  // Cleared before the last Present, which then draws the finished line without the caret.
  editing_ = false;
  std::string text = line.Finish();
  Present();
  return text;
}

void WindowConsole::NextKey(Wait wait, EditKey& key, std::uint8_t& byte) {
  for (;;) {
    Present();
    SDL_Event event;
    if (SDL_WaitEvent(&event) != 0 && HandleEvent(event, wait, key, byte)) return;
  }
}

void WindowConsole::WaitKey() {
  EditKey key = EditKey::Enter;
  std::uint8_t byte = 0;
  NextKey(Wait::Key, key, byte);
  // The character the key typed must not reach the next line.
  SDL_FlushEvent(SDL_TEXTINPUT);
}

bool WindowConsole::KeyPressed() {
  // SDL_PeepEvents looks only at the queue, so pending input is pumped in first; peeking leaves
  // the key there for the next wait to read.
  SDL_PumpEvents();
  SDL_Event event;
  return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN) > 0;
}

void WindowConsole::Beep() {
  // No sound device is assumed: the window blinks once instead.
  SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY);
}

}  // namespace talework
