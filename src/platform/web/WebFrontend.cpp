/*
 * Sends the engine's screen to the page as RGBA frames and brings the player's keys back. Key
 * waits, pauses and Close all go through Present, which skips the frame when neither the combined
 * version nor the caret has changed. Until Attach has set the screen, Present and Close do
 * nothing.
 */
#include "platform/web/WebFrontend.h"

#include <emscripten.h>

#include "platform/Cp437.h"
#include "platform/ScreenGrid.h"
#include "platform/ScreenImage.h"
#include "platform/VideoBuffer.h"

namespace talework {
namespace {

// The page's side of the boundary; see WebFrontend.h.
EM_JS(void, PagePresent, (const std::uint8_t* rgba, int width, int height, int caretRow, int caretColumn),
      { Module.taleworkPresent(rgba, width, height, caretRow, caretColumn); });
EM_JS(void, PageRow, (const char* text), { Module.taleworkRow(UTF8ToString(text)); });
// Awaiting the promise suspends the engine inside this call, so the page can go on handling its
// own events meanwhile.
EM_ASYNC_JS(int, PageNextKey, (int wait), { return await Module.taleworkNextKey(wait); });
EM_JS(void, PageBeep, (), { Module.taleworkBeep(); });

constexpr int kKindBase = 0x200000;  // a key is kind * kKindBase + code point
// NextKey passes over kinds above this, so an EditKey numbered after Enter would be ignored.
constexpr int kLastEditKey = static_cast<int>(EditKey::Enter);
constexpr int kLineWait = 1;
constexpr int kKeyWait = 2;

}  // namespace

void WebFrontend::Attach(Screen& screen) {
  screen_ = &screen;
}

void WebFrontend::RowLeft(std::string_view row) {
  PageRow(Cp437ToUtf8(row).c_str());
}

void WebFrontend::Present() {
  if (screen_ == nullptr) return;
  const std::uint64_t version = screen_->grid.Version() +
                                (screen_->video != nullptr ? screen_->video->Version() : 0) +
                                (screen_->mode.graphics ? 1 : 0);
  const Shown now{version, screen_->caret};
  if (now == shown_) return;
  shown_ = now;
  const RgbImage image = RenderScreen(*screen_);
  const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  // Three bytes a pixel become four, the last one opaque alpha: pixel 2 is read from rgb[6] on and
  // written to rgba_[8] on.
  rgba_.resize(pixels * 4);
  for (std::size_t i = 0; i < pixels; ++i) {
    rgba_[i * 4] = image.rgb[i * 3];
    rgba_[i * 4 + 1] = image.rgb[i * 3 + 1];
    rgba_[i * 4 + 2] = image.rgb[i * 3 + 2];
    rgba_[i * 4 + 3] = 0xFF;
  }
  const GridCell caret = screen_->caret.value_or(GridCell{0, 0});
  PagePresent(rgba_.data(), image.width, image.height, caret.row, caret.column);
}

Key WebFrontend::NextKey(InputWait wait) {
  for (;;) {
    Present();
    const int key = PageNextKey(wait == InputWait::Line ? kLineWait : kKeyWait);
    if (key < 0) return Key{Key::Kind::Ended};
    if (wait == InputWait::Key) return Key{Key::Kind::Other};  // any key ends a key wait
    // Code points end at 0x10FFFF, below kKindBase, so division and remainder separate the two
    // parts: 0x200041 gives kind 1 and code point 0x41.
    const int kind = key / kKindBase;
    if (kind > kLastEditKey) continue;
    Key typed{Key::Kind::Edit, static_cast<EditKey>(kind), 0};
    if (typed.edit == EditKey::Character) {
      // A character the screen cannot show is dropped, not typed as a "?".
      const std::string byte = TypedUtf8ToCp437(EncodeUtf8(static_cast<char32_t>(key % kKindBase)));
      if (byte.size() != 1) continue;
      typed.byte = static_cast<std::uint8_t>(byte.front());
    }
    return typed;
  }
}

void WebFrontend::Pause(int ms) {
  if (ms <= 0) return;
  Present();
  emscripten_sleep(static_cast<unsigned>(ms));
}

void WebFrontend::Beep() {
  PageBeep();
}

void WebFrontend::Close() {
  if (closed_ || screen_ == nullptr) return;
  // A second Close returns at the check above, so the remaining rows are flushed only once.
  closed_ = true;
  screen_->grid.FlushPending();
  Present();
}

}  // namespace talework
