#pragma once
// The browser front-end: the engine runs as WebAssembly in a page and this is its side of
// the page. The page shows the game in one of two views: the classic view, the exact screen
// on a canvas (the 320x200 graphics screen in 40-column play, the 80x25 text screen in 80),
// and the reading view, the text as printed (the text stream) in a scrolling pane of real
// text under the picture area. A wait for a key suspends the engine (Asyncify) until the
// page has one, so the browser stays responsive while the player thinks.
//
// What the page provides, as functions of the Emscripten module object (see web/page.js):
//   taleworkPresent(rgbaPointer, width, height, caretRow, caretColumn, pictureRows): show a
//       frame, a 32-bit word a pixel (R, G, B, A in memory); the caret is 0, 0 when no line
//       is being typed; pictureRows is 160 when the top of the frame shows a picture (40
//       columns, pictures on), else 0.
//   taleworkParagraph(number, separator, text, typed): a paragraph of the stream that ended
//       (UTF-8; typed is the line typed after it, or null); one of the same number as the
//       last one handed over takes its place (the open paragraph, now ended).
//   taleworkStream(openNumber, openText, unreadNumber, unreadOffset): the paragraph still
//       being written (the prompt, in a line wait), and where the text the player has not
//       seen begins (a paragraph's number and a character offset in it). Follows the
//       paragraphs of a change.
//   taleworkLine(text, caret): the line being typed as the engine has it, and the caret's
//       offset (in characters); after a line ended, the empty line.
//   taleworkNextKey(wait): a promise of the next key as kind * 0x200000 + code point, or -1
//       once the input has ended; `wait` is 1 for a line, 2 for a key, 3 for the text
//       window's page break (the page shows the wait's mark, and keeps for the line the
//       keys typed before the wait began). A kind is an EditKey, or 15 Escape (ends a key
//       wait), 16 PageUp, 17 PageDown, 18 and 19 the wheel looking back or forward by "code
//       point" rows, 20 a whole line (the page's text field: taleworkTakeLine tells it).
//   taleworkKeyReady(wait): true when taleworkNextKey(wait) would answer at once.
//   taleworkTakeLine(part): the line of the last key of kind 20, the text before the caret
//       (part 0) or after it (part 1).
//   taleworkPane(): { reading, lines, columns }: whether the reading view is shown, and how
//       many lines of how many characters its pane holds.
//   taleworkBeep().
//   taleworkTitle(text): the game's title (UTF-8), empty before it is known.
//   taleworkMap(json): the player's map (frontends/PlayerMapJson.h) when it changed, with
//       the frame.
//   taleworkHint(text): the program's own hint for the question asked (UTF-8), empty for
//       none; the classic view has it in the frame's row 25 as well.
//
// In the classic view PageUp, PageDown and the wheel show the rows that left the screen
// (Scrollback) over the text area, drawn into the frame as the window draws them; any other
// key brings back the live screen. The reading view scrolls its pane itself.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "frontends/EchoedLine.h"
#include "frontends/Frontend.h"
#include "screen/Scrollback.h"

namespace talework {

class WebFrontend : public Frontend {
 public:
  void Attach(Screen& screen) override;
  bool ReadsKeys() const override { return true; }
  Key NextKey(InputWait wait) override;
  // In the reading view, while everything unread fits its pane.
  bool AnswersPageBreak() override;
  void RowLeft(std::string_view row) override;
  void TitleChanged() override;
  // Nothing: the page cannot paint while the engine runs, so the frame goes to the page
  // where the engine gives control back (Show).
  void Present() override;
  void Pause(int ms) override;
  void Beep() override;
  // Shows the last frame and hands over the rest of the stream.
  void Close() override;

 private:
  struct Shown {
    std::uint64_t version = ~0ULL;
    std::optional<GridCell> caret;
    std::size_t back = 0;  // rows looked back
    std::size_t kept = 0;  // rows kept, while looking back
    std::string hint;
    bool operator==(const Shown&) const = default;
  };

  // Hands the page what changed since the last time: the stream, the frame, the line.
  void Show();
  void ShowFrame();
  void ShowStream();
  void ShowLine();
  void ShowMap();
  void ShowHint();
  // Whether the top of the screen shows a picture: 40-column play with pictures on, where
  // the text stays in the text window below it.
  bool PictureShown() const;
  // Applies a key of the page that looks back or forward; false for any other key.
  bool Scrolled(int kind, int rows);
  // The keys that make the line being typed the page's line (a key of kind 20).
  void TakePageLine();
  // A key for the console, as the page sent it; nothing for a key without meaning here.
  std::optional<Key> Translate(int key, InputWait wait);

  Screen* screen_ = nullptr;
  Scrollback scrollback_;
  std::vector<std::uint32_t> rgba_;  // the frame handed to the page, a word a pixel
  Shown shown_;
  EchoedLine echo_;
  std::string shownLine_;  // the line last handed over, and its caret
  std::size_t shownCaret_ = ~std::size_t{0};
  std::string shownHint_;    // the hint last handed over
  std::deque<Key> pending_;  // keys of a page's line, still to go to the console
  std::uint64_t streamRevision_ = ~0ULL;
  std::uint64_t streamNext_ = 0;               // the number of the first paragraph not handed over
  std::shared_ptr<const MapLayout> mapShown_;  // the map last handed over
  bool closed_ = false;
};

}  // namespace talework
