#pragma once
// The browser front-end: the engine runs as WebAssembly in a page and this console is its
// side of the page. The page shows the screen on a canvas (the 320x200 graphics screen in
// 40-column play, the 80x25 text screen in 80), keeps the rows that leave the screen as a
// text log, and queues the keys the player types. A wait for a key suspends the engine
// (Asyncify) until the page has one, so the browser stays responsive while the player thinks.
//
// What the page provides, as functions of the Emscripten module object (see web/page.js):
//   taleworkPresent(rgbaPointer, width, height, caretRow, caretColumn): show a frame; the
//       caret is 0, 0 when no line is being typed.
//   taleworkRow(text): a row (UTF-8) that left the screen, for the text log.
//   taleworkNextKey(wait): a promise of the next key as kind * 0x200000 + code point
//       (kind: an EditKey), or -1 once the input has ended; `wait` is 1 for a line, 2 for a key.
//   taleworkKeyWaiting(): whether a key is queued.
//   taleworkBeep().

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/GridConsole.h"
#include "platform/LineEditor.h"
#include "platform/ScreenImage.h"

namespace talework {

class WebConsole : public GridConsole {
 public:
  // Renders what the page shows: the graphics screen in 40 columns, the text in 80.
  using ScreenRenderer = std::function<RgbImage(const ScreenGrid& grid)>;
  // Changes whenever what the renderer would draw changes.
  using ScreenVersion = std::function<std::uint64_t()>;

  WebConsole(ScreenRenderer renderer, ScreenVersion version);

  std::string ReadLine(bool questionMark) override;
  void Beep() override;
  bool KeyPressed() override;
  void WaitKey() override;

  // Sends the screen to the page when it changed since the last frame.
  void Present();
  // Hands the rows still on the screen to the log and shows the last frame (the end of a run).
  void Finish();

 protected:
  std::optional<std::string> NextLine() override { return std::nullopt; }

 private:
  enum class Wait { Line = 1, Key = 2 };
  // Shows the screen and suspends until the page has a key; throws InputEnded once the
  // input has ended. Returns the key and, for EditKey::Character, its code page 437 byte.
  EditKey NextKey(Wait wait, std::uint8_t& byte);

  ScreenRenderer renderer_;
  ScreenVersion version_;
  LineEditor editor_;
  std::vector<std::uint8_t> rgba_;  // the frame handed to the page
  int caretRow_ = 0;                // 0 when no line is being typed
  int caretColumn_ = 0;
  struct Shown {
    std::uint64_t version = ~0ULL;
    int caretRow = -1;
    int caretColumn = -1;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  bool finished_ = false;
};

}  // namespace talework
