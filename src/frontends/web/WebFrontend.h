#pragma once
// The browser front-end: the engine runs as WebAssembly in a page and this is its side of
// the page. The page shows the screen on a canvas (the 320x200 graphics screen in 40-column
// play, the 80x25 text screen in 80), keeps the rows that leave the screen as a text log,
// and queues the keys the player types. A wait for a key suspends the engine (Asyncify)
// until the page has one, so the browser stays responsive while the player thinks.
//
// What the page provides, as functions of the Emscripten module object (see web/page.js):
//   taleworkPresent(rgbaPointer, width, height, caretRow, caretColumn): show a frame, a
//       32-bit word a pixel (R, G, B, A in memory); the caret is 0, 0 when no line is being typed.
//   taleworkRow(text): a row (UTF-8) that left the screen, for the text log.
//   taleworkNextKey(wait): a promise of the next key as kind * 0x200000 + code point, or -1
//       once the input has ended; `wait` is 1 for a line, 2 for a key (the page shows the key
//       wait's mark, and keeps for the line the keys typed before the wait began). A kind is
//       an EditKey, or 15 Escape (ends a key wait), 16 PageUp, 17 PageDown, 18 and 19 the
//       wheel looking back or forward by "code point" rows.
//   taleworkBeep().
//   taleworkTitle(text): the game's title (UTF-8), empty before it is known.
//
// PageUp, PageDown and the wheel show the rows that left the screen (Scrollback) over the
// text area, drawn into the frame as the window draws them; any other key brings back the
// live screen.

#include <cstdint>
#include <vector>

#include "frontends/Frontend.h"
#include "screen/Scrollback.h"

namespace talework {

class WebFrontend : public Frontend {
 public:
  void Attach(Screen& screen) override;
  bool ReadsKeys() const override { return true; }
  Key NextKey(InputWait wait) override;
  void RowLeft(std::string_view row) override;
  void TitleChanged() override;
  // Nothing: the page cannot paint while the engine runs, so the frame goes to the page
  // where the engine gives control back (Show).
  void Present() override;
  void Pause(int ms) override;
  void Beep() override;
  // Hands the rows still on the screen to the log and shows the last frame.
  void Close() override;

 private:
  struct Shown {
    std::uint64_t version = ~0ULL;
    std::optional<GridCell> caret;
    std::size_t back = 0;  // rows looked back
    std::size_t kept = 0;  // rows kept, while looking back
    bool operator==(const Shown&) const = default;
  };

  // Hands the page the frame, when it changed since the last one.
  void Show();
  // Applies a key of the page that looks back or forward; false for any other key.
  bool Scrolled(int kind, int rows);

  Screen* screen_ = nullptr;
  Scrollback scrollback_;
  std::vector<std::uint32_t> rgba_;  // the frame handed to the page, a word a pixel
  Shown shown_;
  bool closed_ = false;
};

}  // namespace talework
