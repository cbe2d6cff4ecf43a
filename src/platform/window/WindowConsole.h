#pragma once
// The window front-end: the screen in a real window with SDL. In 40-column play it shows
// the 320x200 graphics screen (pictures and the text drawn into it), in 80-column play the
// 80x25 text screen, both with the 4:3 aspect of a CRT by default. It edits typed lines
// with the usual keys and a history, waits for events (no CPU while the player thinks) and
// redraws only when something changed.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/FrameFit.h"
#include "platform/GridConsole.h"
#include "platform/LineEditor.h"
#include "platform/ScreenImage.h"

namespace talework {

class WindowConsole : public GridConsole {
 public:
  // Renders what the window shows: the graphics screen in 40 columns, the text in 80.
  using ScreenRenderer = std::function<RgbImage(const ScreenGrid& grid)>;
  // Writes an image as PNG; returns an empty text or the reason it failed.
  using ImageWriter = std::function<std::string(const std::string& path, const RgbImage& image)>;

  // Changes whenever what the renderer would draw changes.
  using ScreenVersion = std::function<std::uint64_t()>;

  // Opens the window; throws std::runtime_error when no display can be used. Screenshots
  // (F12) are written into `shotDirectory` with numbered names.
  WindowConsole(ScreenRenderer renderer, ScreenVersion version, ImageWriter writer, WindowScaling scaling,
                std::filesystem::path shotDirectory);
  ~WindowConsole() override;
  WindowConsole(const WindowConsole&) = delete;
  WindowConsole& operator=(const WindowConsole&) = delete;

  std::string ReadLine(bool questionMark) override;
  void Beep() override;
  bool KeyPressed() override;
  void WaitKey() override;

  // Shows what changed since the last frame.
  void Present();

 protected:
  std::optional<std::string> NextLine() override { return std::nullopt; }

 private:
  enum class Wait { Key, Line };
  // Handles one event; returns the edit key it carries, if any. Throws InputEnded when the
  // window is closed.
  bool HandleEvent(const SDL_Event& event, Wait wait, EditKey& key, std::uint8_t& byte);
  // Shows the screen and waits, without using the CPU, for the next event that carries a key.
  void NextKey(Wait wait, EditKey& key, std::uint8_t& byte);
  void ToggleFullscreen();
  void SaveScreenshot();

  ScreenRenderer renderer_;
  ScreenVersion version_;
  ImageWriter writer_;
  WindowScaling scaling_ = WindowScaling::Aspect;
  std::filesystem::path shotDirectory_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  LineEditor editor_;
  bool editing_ = false;
  int caretRow_ = 0;
  int caretColumn_ = 0;
  // What the window shows now, to redraw only when it changes.
  struct Shown {
    std::uint64_t version = ~0ULL;
    bool editing = false;
    int caretRow = 0;
    int caretColumn = 0;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  bool exposed_ = true;
};

}  // namespace talework
