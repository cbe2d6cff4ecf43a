#include "frontends/web/WebFrontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <deque>

#include "frontends/KeyQueue.h"
#include "frontends/PlayerMapJson.h"
#include "frontends/ScreenImage.h"
#include "frontends/ScreenOverlay.h"
#include "frontends/web/UnreadText.h"
#include "screen/Cp437.h"
#include "screen/ScreenGrid.h"
#include "screen/TextStream.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

// The page's side of the boundary; see WebFrontend.h.
EM_JS(void, PagePresent,
      (const std::uint32_t* rgba, int width, int height, int caretRow, int caretColumn, int pictureRows),
      { Module.taleworkPresent(rgba, width, height, caretRow, caretColumn, pictureRows); });
EM_JS(void, PageParagraph, (double number, int separator, const char* text, const char* typed), {
  Module.taleworkParagraph(number, separator != 0, UTF8ToString(text), typed ? UTF8ToString(typed) : null);
});
EM_JS(void, PageStream, (double openNumber, const char* openText, double unreadNumber, int unreadOffset),
      { Module.taleworkStream(openNumber, UTF8ToString(openText), unreadNumber, unreadOffset); });
EM_JS(void, PageLine, (const char* text, int caret), { Module.taleworkLine(UTF8ToString(text), caret); });
EM_ASYNC_JS(int, PageNextKey, (int wait), { return await Module.taleworkNextKey(wait); });
EM_JS(int, PageKeyReady, (int wait), { return Module.taleworkKeyReady(wait) ? 1 : 0; });
EM_JS(void, PageTakeLine, (int part, char* buffer, int size),
      { stringToUTF8(Module.taleworkTakeLine(part), buffer, size); });
EM_JS(void, PagePane, (int* out), {
  const pane = Module.taleworkPane();
  HEAP32[out >> 2] = pane.reading ? 1 : 0;
  HEAP32[(out >> 2) + 1] = pane.lines;
  HEAP32[(out >> 2) + 2] = pane.columns;
});
EM_JS(void, PageBeep, (), { Module.taleworkBeep(); });
EM_JS(void, PageTitle, (const char* title), { Module.taleworkTitle(UTF8ToString(title)); });
EM_JS(void, PageMap, (const char* json), { Module.taleworkMap(JSON.parse(UTF8ToString(json))); });
EM_JS(void, PageHint, (const char* hint), { Module.taleworkHint(UTF8ToString(hint)); });

constexpr int kKindBase = 0x200000;  // a key is kind * kKindBase + code point
constexpr int kLastEditKey = static_cast<int>(EditKey::Enter);
constexpr int kLineWait = 1;
constexpr int kKeyWait = 2;
constexpr int kPageBreakWait = 3;
// The page's keys past the editing keys (see WebFrontend.h).
constexpr int kEscape = 15;
constexpr int kPageUp = 16;
constexpr int kPageDown = 17;
constexpr int kWheelBack = 18;
constexpr int kWheelForward = 19;
constexpr int kWholeLine = 20;
// Room for a line of FrontendConsole::kMaxLineLength characters of up to four UTF-8 bytes.
constexpr int kLineBytes = 1024;
constexpr int kPictureRows = 160;     // scan lines 0 to 159: the picture area of 40-column play
constexpr int kPictureTextRows = 20;  // the text rows over it

int WaitCode(InputWait wait, const Screen& screen) {
  if (wait == InputWait::Line) return kLineWait;
  return screen.keyWaitKind == KeyWaitKind::PageBreak ? kPageBreakWait : kKeyWait;
}

Key EditOf(EditKey edit, std::uint8_t byte = 0) {
  return Key{Key::Kind::Edit, edit, byte};
}

// The reading pane's capacity, while the page shows the reading view.
std::optional<PaneCapacity> ReadingPane() {
  int pane[3] = {0, 0, 0};
  PagePane(pane);
  if (pane[0] == 0) return std::nullopt;
  return PaneCapacity{pane[1], pane[2]};
}

}  // namespace

void WebFrontend::Attach(Screen& screen) {
  screen_ = &screen;
}

void WebFrontend::RowLeft(std::string_view row) {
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
  ShowStream();
  ShowFrame();
  ShowLine();
  ShowMap();
  ShowHint();
}

void WebFrontend::ShowMap() {
  if (!screen_->map) return;
  std::shared_ptr<const MapLayout> map = screen_->map();
  if (map == nullptr || map == mapShown_) return;
  mapShown_ = std::move(map);
  PageMap(PlayerMapJson(*mapShown_).c_str());
}

void WebFrontend::ShowHint() {
  if (screen_->hint == shownHint_) return;
  shownHint_ = screen_->hint;
  PageHint(Cp437ToUtf8(shownHint_).c_str());
}

void WebFrontend::ShowStream() {
  const TextStream* stream = screen_->stream;
  if (stream == nullptr || stream->Revision() == streamRevision_) return;
  streamRevision_ = stream->Revision();
  std::string text;
  std::string typed;
  const std::deque<StreamParagraph>& paragraphs = stream->Paragraphs();
  // The paragraphs the page has not had are the newest, numbered one after another; some
  // of them may have been dropped already, unseen, in a long burst of text.
  const std::uint64_t first = paragraphs.empty() ? 0 : paragraphs.front().number;
  const std::size_t from = static_cast<std::size_t>(
      std::min<std::uint64_t>(streamNext_ > first ? streamNext_ - first : 0, paragraphs.size()));
  for (auto paragraph = paragraphs.begin() + static_cast<std::ptrdiff_t>(from); paragraph != paragraphs.end();
       ++paragraph) {
    text.clear();
    typed.clear();
    AppendCp437AsUtf8(paragraph->text, text);
    AppendCp437AsUtf8(paragraph->typed, typed);
    PageParagraph(static_cast<double>(paragraph->number), paragraph->kind == StreamParagraph::Kind::Separator,
                  text.c_str(), paragraph->hasTyped ? typed.c_str() : nullptr);
    streamNext_ = paragraph->number + 1;
  }
  const StreamParagraph& open = stream->Open();
  text.clear();
  AppendCp437AsUtf8(open.text, text);
  PageStream(static_cast<double>(open.number), text.c_str(),
             static_cast<double>(stream->FirstUnreadParagraph()),
             static_cast<int>(stream->FirstUnreadOffset()));
}

bool WebFrontend::PictureShown() const {
  if (!screen_->mode.graphics || screen_->video == nullptr) return false;
  for (int row = 1; row <= kPictureTextRows; ++row) {
    if (!screen_->grid.RowView(row).empty()) return false;  // pictures off: text covers it
  }
  return true;
}

void WebFrontend::ShowFrame() {
  const std::uint64_t version = screen_->grid.Version() +
                                (screen_->video != nullptr ? screen_->video->Version() : 0) +
                                (screen_->mode.graphics ? 1 : 0);
  const Shown now{version, screen_->caret, scrollback_.Back(), scrollback_.Viewing() ? scrollback_.Size() : 0,
                  screen_->hint};
  if (now == shown_) return;
  shown_ = now;
  RgbImage image = RenderScreen(*screen_);
  if (scrollback_.Viewing() || !screen_->hint.empty()) {
    // The rows looked back at and the hint, drawn as the window draws them. The key wait's
    // mark is the page's, which blinks it without waking the engine.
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
  PagePresent(rgba_.data(), image.width, image.height, caret.row, caret.column,
              PictureShown() ? kPictureRows : 0);
}

void WebFrontend::ShowLine() {
  echo_.Follow(screen_->grid, screen_->caret);
  if (echo_.Text() == shownLine_ && echo_.Caret() == shownCaret_) return;
  shownLine_ = echo_.Text();
  shownCaret_ = echo_.Caret();
  PageLine(Cp437ToUtf8(shownLine_).c_str(), static_cast<int>(shownCaret_));
}

bool WebFrontend::AnswersPageBreak() {
  if (screen_ == nullptr || screen_->stream == nullptr) return false;
  const std::optional<PaneCapacity> pane = ReadingPane();
  // The classic view pages as the screen always did.
  return pane && UnreadTextFits(*screen_->stream, *pane);
}

bool WebFrontend::Scrolled(int kind, int rows) {
  switch (kind) {
    case kPageUp:
      LookBack(scrollback_, *screen_, ScrollPageRows(*screen_));
      return true;
    case kPageDown:
      LookBack(scrollback_, *screen_, -ScrollPageRows(*screen_));
      return true;
    case kWheelBack:
      LookBack(scrollback_, *screen_, rows);
      return true;
    case kWheelForward:
      LookBack(scrollback_, *screen_, -rows);
      return true;
    default:
      return false;
  }
}

void WebFrontend::TakePageLine() {
  char before[kLineBytes] = {};
  char after[kLineBytes] = {};
  PageTakeLine(0, before, kLineBytes);
  PageTakeLine(1, after, kLineBytes);
  const std::string head = TypedUtf8ToCp437(before);
  const std::string line = head + TypedUtf8ToCp437(after);
  // The line is typed afresh, so that the console's echo, history and completion see it as
  // if it had been typed key by key; then the caret goes back to where the page has it.
  pending_.push_back(EditOf(EditKey::Home));
  pending_.push_back(EditOf(EditKey::KillToEnd));
  for (const char c : line) pending_.push_back(EditOf(EditKey::Character, static_cast<std::uint8_t>(c)));
  for (std::size_t i = head.size(); i < line.size(); ++i) pending_.push_back(EditOf(EditKey::Left));
}

std::optional<Key> WebFrontend::Translate(int key, InputWait wait) {
  const int kind = key / kKindBase;
  if (Scrolled(kind, key % kKindBase)) return std::nullopt;
  if (scrollback_.Viewing()) {
    // Any other key brings back the live screen; in a key wait it does only that, so the
    // player sees what the wait is for before it ends.
    scrollback_.Live();
    if (wait == InputWait::Key) return std::nullopt;
  }
  if (wait == InputWait::Key || kind == kEscape) return Key{Key::Kind::Other};  // any key ends a key wait
  if (kind == kWholeLine) {
    TakePageLine();
    return std::nullopt;
  }
  if (kind > kLastEditKey) return std::nullopt;
  if (static_cast<EditKey>(kind) == EditKey::Character) {
    // A character the screen cannot show types nothing, rather than a "?".
    const Key typed = TypedCharacterKey(EncodeUtf8(static_cast<char32_t>(key % kKindBase)));
    if (typed.kind != Key::Kind::Edit) return std::nullopt;
    return typed;
  }
  return EditOf(static_cast<EditKey>(kind));
}

Key WebFrontend::NextKey(InputWait wait) {
  // The first key of a line: where the console echoes it begins at the caret.
  if (wait == InputWait::Line && !echo_.Typing()) echo_.Follow(screen_->grid, screen_->caret);
  for (;;) {
    std::optional<Key> key;
    if (wait == InputWait::Line && !pending_.empty()) {
      key = pending_.front();
      pending_.pop_front();
    } else {
      pending_.clear();
      // Keys the page holds already go to the console without a frame in between.
      if (PageKeyReady(WaitCode(wait, *screen_)) == 0) Show();
      const int code = PageNextKey(WaitCode(wait, *screen_));
      if (code < 0) return Key{Key::Kind::Ended};
      key = Translate(code, wait);
    }
    if (!key) continue;
    if (key->kind == Key::Kind::Edit && (key->edit == EditKey::Enter || key->edit == EditKey::Undo)) {
      echo_.Follow(screen_->grid, std::nullopt);  // the line ends with this key
    }
    return *key;
  }
}

void WebFrontend::Pause(int ms) {
  if (ms <= 0) return;
  Show();
  emscripten_sleep(static_cast<unsigned>(ms));
}

void WebFrontend::Beep() {
  // The reading view's "more" is a mark without a sound, as in the interpreters whose text
  // scrolls; the classic view beeps as the screen always did.
  if (screen_ != nullptr && screen_->keyWaitKind == KeyWaitKind::PageBreak && ReadingPane()) return;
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
