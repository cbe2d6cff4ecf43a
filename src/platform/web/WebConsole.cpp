/*
 * Runs line editing and key waits over a page reached through small JavaScript calls. ReadLine
 * feeds the keys from NextKey to a LineEcho until it reports the line done, and NextKey calls
 * Present before each suspension, so the page has the current grid and caret while the player
 * types. Rows leaving the grid go to the page through the sink set in the constructor.
 */
#include "platform/web/WebConsole.h"

#include <emscripten.h>

#include "platform/Cp437.h"
#include "platform/LineEcho.h"

namespace talework {
namespace {

// The page's side of the boundary; see WebConsole.h.
EM_JS(void, PagePresent, (const std::uint8_t* rgba, int width, int height, int caretRow, int caretColumn),
      { Module.taleworkPresent(rgba, width, height, caretRow, caretColumn); });
EM_JS(void, PageRow, (const char* text), { Module.taleworkRow(UTF8ToString(text)); });
EM_ASYNC_JS(int, PageNextKey, (int wait), { return await Module.taleworkNextKey(wait); });
EM_JS(int, PageKeyWaiting, (), { return Module.taleworkKeyWaiting() ? 1 : 0; });
EM_JS(void, PageBeep, (), { Module.taleworkBeep(); });

// The base exceeds the highest Unicode code point, 0x10FFFF, so division and remainder recover
// both parts: kind 2 with code point 65 is 4194369, which gives 2 and 65 again.
constexpr int kKindBase = 0x200000;  // a key is kind * kKindBase + code point
constexpr int kLastEditKey = static_cast<int>(EditKey::Enter);

}  // namespace

WebConsole::WebConsole(ScreenRenderer renderer, ScreenVersion version)
    : renderer_(std::move(renderer)), version_(std::move(version)) {
  // UTF8ToString copies the text during the call, so the temporary string may die right after it.
  Grid().SetRowSink([](std::string_view row) { PageRow(Cp437ToUtf8(row).c_str()); });
}

void WebConsole::Present() {
  const Shown now{version_(), caretRow_, caretColumn_};
  if (now == shown_) return;
  shown_ = now;
  const RgbImage image = renderer_(Grid());
  const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  rgba_.resize(pixels * 4);
  for (std::size_t i = 0; i < pixels; ++i) {
    rgba_[i * 4] = image.rgb[i * 3];
    rgba_[i * 4 + 1] = image.rgb[i * 3 + 1];
    rgba_[i * 4 + 2] = image.rgb[i * 3 + 2];
    rgba_[i * 4 + 3] = 0xFF;
  }
  PagePresent(rgba_.data(), image.width, image.height, caretRow_, caretColumn_);
}

void WebConsole::Finish() {
  if (finished_) return;
  finished_ = true;
  caretRow_ = caretColumn_ = 0;
  Grid().FlushPending();
  Present();
}

EditKey WebConsole::NextKey(Wait wait, std::uint8_t& byte) {
  for (;;) {
    Present();
    const int key = PageNextKey(static_cast<int>(wait));
    if (key < 0) throw InputEnded{};
    const int kind = key / kKindBase;
    // Tested before the kind is checked, so keys outside the EditKey range end the wait too.
    if (wait == Wait::Key) return EditKey::Enter;  // any key ends a key wait
    if (kind > kLastEditKey) continue;
    byte = 0;
    if (kind == static_cast<int>(EditKey::Character)) {
      const std::string typed = Utf8ToCp437(EncodeUtf8(static_cast<char32_t>(key % kKindBase)));
      // A conversion that is not exactly one byte is ignored and the wait goes on, as the caller
      // takes a single byte.
      if (typed.size() != 1) continue;
      byte = static_cast<std::uint8_t>(typed.front());
    }
    return static_cast<EditKey>(kind);
  }
}

std::string WebConsole::ReadLine(bool questionMark) {
  LineEcho line(Grid(), editor_, questionMark);
  for (;;) {
    caretRow_ = line.CaretRow();
    caretColumn_ = line.CaretColumn();
    std::uint8_t byte = 0;
    const EditKey key = NextKey(Wait::Line, byte);
    if (line.Apply(key, byte)) break;
  }
  caretRow_ = caretColumn_ = 0;
  return line.Finish();
}

void WebConsole::WaitKey() {
  std::uint8_t byte = 0;
  NextKey(Wait::Key, byte);
}

bool WebConsole::KeyPressed() {
  return PageKeyWaiting() != 0;
}

void WebConsole::Beep() {
  PageBeep();
}

}  // namespace talework
