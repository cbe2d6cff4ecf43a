#include "frontends/web/WebFrontend.h"

#include <emscripten.h>

#include "frontends/KeyQueue.h"
#include "frontends/ScreenImage.h"
#include "frontends/ScreenOverlay.h"
#include "screen/Cp437.h"
#include "screen/ScreenGrid.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

// The page's side of the boundary; see WebFrontend.h.
EM_JS(void, PagePresent, (const std::uint32_t* rgba, int width, int height, int caretRow, int caretColumn),
      { Module.taleworkPresent(rgba, width, height, caretRow, caretColumn); });
EM_JS(void, PageRow, (const char* text), { Module.taleworkRow(UTF8ToString(text)); });
EM_ASYNC_JS(int, PageNextKey, (int wait), { return await Module.taleworkNextKey(wait); });
EM_JS(void, PageBeep, (), { Module.taleworkBeep(); });
EM_JS(void, PageTitle, (const char* title), { Module.taleworkTitle(UTF8ToString(title)); });

constexpr int kKindBase = 0x200000;  // a key is kind * kKindBase + code point
constexpr int kLastEditKey = static_cast<int>(EditKey::Enter);
constexpr int kLineWait = 1;
constexpr int kKeyWait = 2;
// The page's keys past the editing keys (see WebFrontend.h).
constexpr int kEscape = 15;
constexpr int kPageUp = 16;
constexpr int kPageDown = 17;
constexpr int kWheelBack = 18;
constexpr int kWheelForward = 19;

}  // namespace

void WebFrontend::Attach(Screen& screen) {
  screen_ = &screen;
}

void WebFrontend::RowLeft(std::string_view row) {
  PageRow(Cp437ToUtf8(row).c_str());
  scrollback_.Add(row);
}

void WebFrontend::TitleChanged() {
  PageTitle(Cp437ToUtf8(screen_->title).c_str());
}

void WebFrontend::Present() {
  // The page paints only once the engine hands control back, so a frame handed over before
  // that would be drawn and never seen: Show does it at the waits, the pauses and the end.
}

void WebFrontend::Show() {
  if (screen_ == nullptr) return;
  const std::uint64_t version = screen_->grid.Version() +
                                (screen_->video != nullptr ? screen_->video->Version() : 0) +
                                (screen_->mode.graphics ? 1 : 0);
  const Shown now{version, screen_->caret, scrollback_.Back(),
                  scrollback_.Viewing() ? scrollback_.Size() : 0};
  if (now == shown_) return;
  shown_ = now;
  RgbImage image = RenderScreen(*screen_);
  if (scrollback_.Viewing()) {
    // The rows looked back at, drawn as the window draws them. The key wait's mark is the
    // page's, which blinks it without waking the engine.
    Screen live = *screen_;
    live.keyWait = false;
    PaintOverlay(image, ComposeOverlay(live, scrollback_), screen_->grid.Columns(), true);
  }
  const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  rgba_.resize(pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    // Bytes R, G, B, A in memory: the page reads them as an ImageData's words.
    rgba_[i] = std::uint32_t{image.rgb[i * 3]} | std::uint32_t{image.rgb[i * 3 + 1]} << 8 |
               std::uint32_t{image.rgb[i * 3 + 2]} << 16 | 0xFF000000U;
  }
  // No caret while looking back: the line being typed is not in view.
  const GridCell caret = scrollback_.Viewing() ? GridCell{0, 0} : screen_->caret.value_or(GridCell{0, 0});
  PagePresent(rgba_.data(), image.width, image.height, caret.row, caret.column);
}

bool WebFrontend::Scrolled(int kind, int rows) {
  switch (kind) {
    case kPageUp:
      scrollback_.Scroll(ScrollPageRows(*screen_));
      return true;
    case kPageDown:
      scrollback_.Scroll(-ScrollPageRows(*screen_));
      return true;
    case kWheelBack:
      scrollback_.Scroll(rows);
      return true;
    case kWheelForward:
      scrollback_.Scroll(-rows);
      return true;
    default:
      return false;
  }
}

Key WebFrontend::NextKey(InputWait wait) {
  for (;;) {
    Show();
    const int key = PageNextKey(wait == InputWait::Line ? kLineWait : kKeyWait);
    if (key < 0) return Key{Key::Kind::Ended};
    const int kind = key / kKindBase;
    if (Scrolled(kind, key % kKindBase)) continue;
    if (scrollback_.Viewing()) {
      // Any other key brings back the live screen; in a key wait it does only that, so the
      // player sees what the wait is for before it ends.
      scrollback_.Live();
      if (wait == InputWait::Key) continue;
    }
    if (wait == InputWait::Key || kind == kEscape) return Key{Key::Kind::Other};  // any key ends a key wait
    if (kind > kLastEditKey) continue;
    if (static_cast<EditKey>(kind) == EditKey::Character) {
      // A character the screen cannot show types nothing, rather than a "?".
      const Key typed = TypedCharacterKey(EncodeUtf8(static_cast<char32_t>(key % kKindBase)));
      if (typed.kind != Key::Kind::Edit) continue;
      return typed;
    }
    return Key{Key::Kind::Edit, static_cast<EditKey>(kind), 0};
  }
}

void WebFrontend::Pause(int ms) {
  if (ms <= 0) return;
  Show();
  emscripten_sleep(static_cast<unsigned>(ms));
}

void WebFrontend::Beep() {
  PageBeep();
}

void WebFrontend::Close() {
  if (closed_ || screen_ == nullptr) return;
  closed_ = true;
  screen_->grid.FlushPending();
  scrollback_.Live();
  Show();
}

}  // namespace talework
