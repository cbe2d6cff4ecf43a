#pragma once
// The window front-end: the screen in a real window with SDL. In 40-column play it shows
// the 320x200 graphics screen (pictures and the text drawn into it), in 80-column play the
// 80x25 text screen, both with the 4:3 aspect of a CRT by default, scaled sharply (whole
// multiples first, then smoothed: see SharpPrescale) so every pixel looks the same size. It
// reports single keys (the line editing is the console's), keeps what is typed ahead
// (KeyQueue), shows a blinking mark while a key wait is pending, lets PageUp, PageDown and
// the mouse wheel look back at the rows that left the screen, flashes its border and sounds
// a tone for a beep, and redraws only when something changed. F11 or Alt-Enter toggles the
// full screen, F12 writes a screenshot (the classic view in its 4:3 shape at 1600x1200, the
// reading view as the window shows it) and names it on the screen for a moment. Hang-up, interrupt and
// terminate close the window at the next wait.
//
// F3 opens the map of the rooms the player has been in over either view (WindowMap); F3 or
// Escape closes it, and so does any key that types or edits the line.
//
// F2 switches between that exact screen (the classic view) and the reading view (see
// ReadingView) at any moment; the game goes on as it was. In the reading view F4 switches
// between its light and dark theme, Ctrl and + or - make its font larger or smaller (Ctrl
// and 0: the first size), PageUp, PageDown and the wheel scroll its pane, and the text
// window's page break waits for a key only when the unread text would not fit the pane.
//
// It is built as a module of its own (talework_window.so) that the program opens only
// when the window is chosen, so that a plain or terminal run never loads SDL.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/EchoedLine.h"
#include "frontends/Frontend.h"
#include "frontends/FrontendModule.h"
#include "frontends/KeyQueue.h"
#include "frontends/PaneLayout.h"
#include "frontends/ReadingTheme.h"
#include "frontends/ScreenImage.h"
#include "frontends/window/ReadingView.h"
#include "frontends/window/WindowBeep.h"
#include "frontends/window/WindowMap.h"
#include "host/SignalWatch.h"
#include "screen/FrameFit.h"
#include "screen/Scrollback.h"

namespace talework {

class WindowFrontend : public Frontend {
 public:
  // Opens the window; throws std::runtime_error when no real display can be used (SDL
  // finds none, or only its off-screen or dummy drivers). Screenshots (F12) are written
  // into `shotDirectory` with numbered names. It starts in `view`.
  WindowFrontend(WindowScaling scaling, std::filesystem::path shotDirectory,
                 ViewChoice view = ViewChoice::Classic);
  ~WindowFrontend() override;
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  void Attach(Screen& screen) override { screen_ = &screen; }
  bool ReadsKeys() const override { return true; }
  Key NextKey(InputWait wait) override;
  void RowLeft(std::string_view row) override { scrollback_.Add(row); }
  void TitleChanged() override { UpdateTitle(); }
  bool AnswersPageBreak() override;
  void Present() override;
  void Pause(int ms) override;
  void Beep() override;
  void Close() override;

 private:
  // Handles one event: a key goes into the queue, the window's own keys (full screen,
  // screenshot, looking back) are done here.
  void HandleEvent(const SDL_Event& event, InputWait wait);
  void HandleWheel(const SDL_MouseWheelEvent& wheel);
  void HandleText(const SDL_TextInputEvent& input, InputWait wait);
  void HandleKeyDown(const SDL_Keysym& keysym, InputWait wait);
  // A key for the console: it first brings the live screen back when the player looks back
  // (and in a key wait does only that).
  void Deliver(const Key& key, InputWait wait);
  // Waits up to `timeoutMs` for an event and handles it.
  void WaitEvent(InputWait wait, int timeoutMs);
  // How long the next wait may last before the blink, the flash or the title notice change.
  int NextChangeMs() const;
  // The frame as the window shows it (with the overlay); `marksLit` for the blink's state.
  // What the classic view shows; the notice is left out of a screenshot.
  RgbImage Frame(bool marksLit, bool withNotice = true) const;
  void Draw(const RgbImage& image);
  // Draws the frame kept for what is shown now (one half of a key wait's blink); false when
  // none is kept.
  bool DrawKept();
  SDL_Texture* KeptTarget(std::size_t which, int width, int height);
  void DrawFlash(int width, int height);
  void ToggleFullscreen();
  void SaveScreenshot();
  // The frame just drawn into the renderer, read back (empty when it cannot be), then shown;
  // the next present draws afresh.
  RgbImage DrawnFrameImage();
  void UpdateTitle();
  bool MarksLit() const;
  // Shows the title's notice for a few seconds.
  void Notify(std::string notice);

  // The reading view: switched to (made the first time; false with a notice when its font
  // cannot be opened) or away from.
  bool OpenReading();
  void SwitchView();
  bool ReadingShown() const { return readingShown_ && reading_ != nullptr; }
  // Brings the reading view up to date with the screen and the window's size.
  void UpdateReading();
  void PresentReading();
  // The keys of the reading view (theme, font size, scrolling); false for any other key.
  bool ReadingKey(const SDL_Keysym& key);
  // The player pressed a key: what they can see is read.
  void MarkSeen();
  // The window as it shows the reading view, for a screenshot.
  RgbImage ReadingFrameImage();

  WindowScaling scaling_ = WindowScaling::Aspect;
  std::filesystem::path shotDirectory_;
  std::unique_ptr<SignalWatch> signals_;
  Screen* screen_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;   // the frame, one pixel a screen pixel
  SDL_Texture* enlarged_ = nullptr;  // the frame at whole multiples, smoothed to the window
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  Prescale enlargedScale_;
  KeyQueue keys_;
  Scrollback scrollback_;
  WindowBeep beep_;
  Uint64 keyWaitShownMs_ = 0;  // when the key wait's mark appeared
  Uint64 flashUntilMs_ = 0;    // the beep's flash of the border lasts until then
  Uint64 noticeUntilMs_ = 0;   // the title names the last screenshot until then
  std::string notice_;
  // What the window shows now, to redraw only when it changes.
  struct Shown {
    std::uint64_t version = ~0ULL;
    ScreenMode mode;
    std::optional<GridCell> caret;
    bool keyWait = false;
    bool marksLit = false;
    bool flash = false;
    std::size_t back = 0;
    std::size_t kept = 0;
    bool notice = false;
    std::string hint;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  bool exposed_ = true;
  // The two frames of a key wait's blink (mark dark, mark lit) at the window's size, so that
  // a blink is a copy: kept for keptFor_ (without the blink and flash) and the size.
  std::array<SDL_Texture*, 2> kept_{};
  std::array<bool, 2> keptValid_{};
  Shown keptFor_;
  int keptWidth_ = 0;
  int keptHeight_ = 0;

  // The map panel (WindowMapPanel.cpp): opened (made the first time; false with a notice
  // when its font cannot be opened, or the program offers no map) or closed.
  void ToggleMap();
  bool MapShown() const { return mapShown_ && map_ != nullptr; }
  // The keys of the open map (moving it); any other key but the window's own closes it and
  // goes on (false).
  bool MapKey(const SDL_Keysym& key);
  // The pointer moved or clicked at (x, y) of the window.
  void MapPointer(int x, int y);
  void PresentMap();
  RgbImage MapFrameImage();

  std::unique_ptr<WindowMap> map_;
  bool mapShown_ = false;

  std::unique_ptr<ReadingView> reading_;
  bool readingShown_ = false;
  bool readingFailed_ = false;  // its font could not be opened: not tried again
  PaneTheme theme_ = PaneTheme::Light;
  int fontPixels_ = 0;          // the reading view's font size, kept for the run
  EchoedLine echoed_;           // the line being typed, as the grid shows it
  PanePoint read_;              // the text the player has seen, up to here
  std::uint64_t keyWaits_ = 0;  // key waits begun
  bool quietBeep_ = false;      // the next beep is the page break's, which the pane's mark replaces
  bool dropText_ = false;       // the text of a key press the reading view took
  std::optional<ReadingView::Look> lookShown_;  // what the reading view drew last
  bool readingFlash_ = false;                   // and whether with the beep's flash
};

}  // namespace talework
