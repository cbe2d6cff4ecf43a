#pragma once
// The window front-end: the screen in a real window with SDL. In 40-column play it shows
// the 320x200 graphics screen (pictures and the text drawn into it), in 80-column play the
// 80x25 text screen, both with the 4:3 aspect of a CRT by default. It reports single keys
// (the line editing is the console's), waits for events (no CPU while the player thinks)
// and redraws only when something changed. F11 or Alt-Enter toggles the full screen, F12
// writes a screenshot.
//
// It is built as a module of its own (talework_window.so) that the program opens only
// when the window is chosen, so that a plain or terminal run never loads SDL.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/FrameFit.h"
#include "platform/Frontend.h"

namespace talework {

class WindowFrontend : public Frontend {
 public:
  // Opens the window; throws std::runtime_error when no real display can be used (SDL
  // finds none, or only its off-screen or dummy drivers). Screenshots (F12) are written
  // into `shotDirectory` with numbered names.
  WindowFrontend(WindowScaling scaling, std::filesystem::path shotDirectory);
  ~WindowFrontend() override;
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  void Attach(Screen& screen) override { screen_ = &screen; }
  bool ReadsKeys() const override { return true; }
  Key NextKey(InputWait wait) override;
  void Present() override;
  void Pause(int ms) override;
  void Beep() override;
  void Close() override;

 private:
  // Handles one event; returns the key it carries, if any.
  std::optional<Key> HandleEvent(const SDL_Event& event, InputWait wait);
  void ToggleFullscreen();
  void SaveScreenshot();

  WindowScaling scaling_ = WindowScaling::Aspect;
  std::filesystem::path shotDirectory_;
  Screen* screen_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  // What the window shows now, to redraw only when it changes.
  struct Shown {
    std::uint64_t version = ~0ULL;
    ScreenMode mode;
    std::optional<GridCell> caret;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  bool exposed_ = true;
};

}  // namespace talework
