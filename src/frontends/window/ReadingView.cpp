/*
 * Paints the reading view: the picture, the wrapped text with the line being typed, the marks and
 * the scroll bar. Update comes before Draw: it lays out the frame, wraps the text and, at a new
 * key wait, decides whether the pane is held at the start of the unread text (pinned_) or follows
 * the end. Draw paints that state and takes the top line from the layout, which the scrolling
 * methods move. Runs of text come from a texture cache that is emptied when the theme, the font
 * size or the renderer's contents change.
 */
#include "frontends/window/ReadingView.h"

#include <algorithm>

#include "screen/ScreenGrid.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

// More textures than any pane shows at once (a 4K window at the smallest font shows some
// 200 rows); beyond it those not drawn in the last frame are let go.
constexpr std::size_t kKeptTextures = 1024;
// The separator of a cleared screen: a short rule in the middle of its row.
constexpr int kSeparatorLines = 6;
// What the last row says in a key wait (code page 437: 0x1F is the down arrow).
constexpr std::string_view kMoreMark = "\x1F more";
constexpr std::string_view kKeyMark = "\x1F press a key";

void SetColour(SDL_Renderer* renderer, std::uint32_t colour) {
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                         static_cast<Uint8>(colour), 255);
}

}  // namespace

ReadingView::ReadingView(SDL_Renderer* renderer, int fontPixels, PaneTheme theme)
    : renderer_(renderer), font_(fontPixels), picture_(renderer), theme_(theme), colours_(ColoursOf(theme)) {}

// The textures belong to the renderer, so it has to outlive the view.
ReadingView::~ReadingView() {
  ClearTextures();
}

void ReadingView::ClearTextures() {
  for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
  textures_.clear();
}

void ReadingView::Invalidate() {
  ClearTextures();
  picture_.Invalidate();
}

// The cache key holds the text colour but not the background that is drawn into each texture, so a
// new theme must empty the cache.
void ReadingView::SetTheme(PaneTheme theme) {
  theme_ = theme;
  colours_ = ColoursOf(theme);
  ClearTextures();
}

// The size is not part of the cache key either. The frame and the wrapped lines still have the old
// measure until the next Update.
void ReadingView::SetFontSize(int pixels) {
  font_.SetSize(std::clamp(pixels, SmallestFontSize(), LargestFontSize()));
  ClearTextures();
}

// The last row is given up to the key wait's mark or the hint: a frame of 20 rows leaves 19 for
// text. A frame without rows stays at 0 instead of wrapping around.
std::size_t ReadingView::TextRows() const {
  const std::size_t rows = frame_.rows;
  return (keyWait_ || !hint_.empty()) && rows > 0 ? rows - 1 : rows;
}

void ReadingView::Update(const Screen& screen, const EchoedLine& line, PanePoint read, std::uint64_t keyWait,
                         int width, int height) {
  frame_ = LayOutReadingFrame(width, height, PictureAreaShown(screen), font_.LineHeight());
  hint_ = screen.hint;
  layout_.SetMeasure(frame_.text.width, font_.Size(),
                     [this](std::string_view text, PaneStyle style) { return font_.Width(text, style); });
  std::optional<PaneInput> input;
  if (line.Typing()) input = PaneInput{line.Text(), line.Caret()};
  if (screen.stream != nullptr) {
    layout_.Update(screen.stream->Paragraphs(), screen.stream->Open(), input);
  } else {
    // Without a stream the layout still runs on empty text, so that a line being typed is shown.
    layout_.Update(noParagraphs_, noOpen_, input);
  }
  // The wait has ended: the pane lets go of the unread text and follows the end again.
  if (!screen.keyWait && keyWait_) {
    keyWait_ = pinned_ = false;
    layout_.Live();
  }
  // The number tells one wait from the next, even when no Update fell between them. Within one
  // wait this block runs once, so it does not undo the player's scrolling.
  if (screen.keyWait && keyWait != keyWaitSeen_) {
    // A new key wait: the unread text from its beginning when it does not all fit.
    keyWaitSeen_ = keyWait;
    // Set before TextRows is called below, so that the row of the mark is already taken off.
    keyWait_ = true;
    firstUnread_ = layout_.FirstUnread(read);
    // A blank line is no text to read: the unread text begins after it.
    while (firstUnread_ + 1 < layout_.Size() && layout_.Line(firstUnread_).runs.empty() &&
           !layout_.Line(firstUnread_).separator) {
      // The search stops at a separator, and at the last line at the latest, so firstUnread_ stays
      // a valid index when the rest is blank.
      ++firstUnread_;
    }
    // With 19 rows for text, 25 unread lines are pinned at their first, while 19 fit and the pane
    // goes to the end.
    pinned_ = layout_.Size() - firstUnread_ > TextRows();
    if (pinned_) {
      layout_.ShowFrom(firstUnread_, TextRows());
    } else {
      layout_.Live();
    }
  }
  const std::uint64_t revision = (screen.stream != nullptr ? screen.stream->Revision() : 0) +
                                 screen.grid.Version() +
                                 (screen.video != nullptr ? screen.video->Version() : 0);
  // Filled in last, because the first line shown depends on the scrolling done above. DrawMarks
  // takes the kind of wait from here.
  look_ = Look{revision,           layout_.Size(), layout_.FirstShown(TextRows()),
               layout_.Caret(),    width,          height,
               font_.Size(),       theme_,         screen.keyWait,
               screen.keyWaitKind, pinned_,        hint_};
}

// Takes off the mark's row whether or not a wait is on, so that the answer also holds for a wait
// that is yet to begin.
bool ReadingView::UnreadFits(PanePoint read) const {
  const std::size_t rows = frame_.rows > 0 ? frame_.rows - 1 : 0;
  return layout_.Size() - layout_.FirstUnread(read) <= rows;
}

PanePoint ReadingView::SeenUpTo() const {
  const std::size_t rows = TextRows();
  const std::size_t first = layout_.FirstShown(rows);
  const std::size_t end = std::min(layout_.Size(), first + rows);
  if (end == 0) return PanePoint{};
  // When the last line is in view, everything counts as seen up to the layout's own end; otherwise
  // only up to the end of the lowest line shown.
  return end == layout_.Size() ? layout_.End() : layout_.EndOf(end - 1);
}

void ReadingView::Scroll(int lines) {
  layout_.Scroll(lines, TextRows());
}

void ReadingView::ScrollPages(int pages) {
  // A page is one line less than the pane shows, so one line stays in view as a guide: 19 text
  // rows move by 18. It is at least 1, so a tiny pane still scrolls.
  const int page = std::max(1, static_cast<int>(TextRows()) - 1);
  layout_.Scroll(pages * page, TextRows());
}

void ReadingView::Fill(const PaneRect& rect, std::uint32_t colour) {
  if (rect.Empty()) return;
  SetColour(renderer_, colour);
  const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRect(renderer_, &area);
}

// The cache owns the texture returned: it lasts until the cache is emptied or trimmed at the end
// of Draw, and callers must not destroy it. Text that could not be rendered is kept as a null
// entry of size 0, so it is not tried again on each frame.
SDL_Texture* ReadingView::RunTexture(std::string_view text, PaneStyle style, std::uint32_t colour, int& width,
                                     int& height) {
  // Keyed by the style, the colour and the text: the same line drawn again costs a copy.
  key_.assign(1, static_cast<char>(style));
  // The style and the colour take a fixed number of bytes, so the text after them cannot be
  // mistaken for part of them.
  key_.append(reinterpret_cast<const char*>(&colour), sizeof colour);
  key_ += text;
  auto found = textures_.find(key_);
  if (found == textures_.end()) {
    CachedTexture made;
    if (SDL_Surface* surface = font_.Render(text, style, colour, colours_.background)) {
      made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      made.width = surface->w;
      made.height = surface->h;
      SDL_FreeSurface(surface);
    }
    // The shaded text is opaque, so it is copied without blending.
    if (made.texture != nullptr) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_NONE);
    found = textures_.emplace(key_, made).first;
  }
  found->second.used = frames_;
  width = found->second.width;
  height = found->second.height;
  return found->second.texture;
}

void ReadingView::DrawLine(const PaneLine& line, int y) {
  const int lineHeight = font_.LineHeight();
  if (line.separator) {
    // With a text width of 600 and a line height of 20, the rule is min(200, 120) = 120 wide and
    // starts 240 from the left.
    const int width = std::min(frame_.text.width / 3, kSeparatorLines * lineHeight);
    Fill(PaneRect{frame_.text.x + (frame_.text.width - width) / 2, y + lineHeight / 2, width,
                  std::max(1, lineHeight / 16)},
         colours_.muted);
    return;
  }
  int x = frame_.text.x;
  for (const PaneRun& run : line.runs) {
    int width = 0;
    int height = 0;
    const std::uint32_t colour = run.style == PaneStyle::Typed ? colours_.typed : colours_.text;
    if (SDL_Texture* texture = RunTexture(run.text, run.style, colour, width, height)) {
      const SDL_Rect to{x, y, width, height};
      SDL_RenderCopy(renderer_, texture, nullptr, &to);
    }
    // Moves on by the measured width, not the texture's, so that the runs stand where the wrapping
    // assumed. This happens even when no texture could be made.
    x += font_.Width(run.text, run.style);
  }
}

void ReadingView::DrawMarks(std::size_t first, std::size_t rows) {
  const int lineHeight = font_.LineHeight();
  const int margin = frame_.text.x - frame_.pane.x;
  const int thick = std::max(2, lineHeight / 10);
  if (const std::optional<PaneCaret> caret = layout_.Caret();
      caret && caret->line >= first && caret->line < first + rows) {
    const int y = frame_.text.y + static_cast<int>(caret->line - first) * lineHeight;
    Fill(PaneRect{frame_.text.x + std::min(caret->x, frame_.text.width), y + lineHeight / 8, thick,
                  lineHeight - lineHeight / 4},
         colours_.accent);
  }
  // The hint and the key wait's mark share the last row; in a wait the mark has it.
  if (!keyWait_ && !hint_.empty() && frame_.rows > 0) {
    int width = 0;
    int height = 0;
    if (SDL_Texture* texture = RunTexture(hint_, PaneStyle::Text, colours_.muted, width, height)) {
      const int y = frame_.text.y + static_cast<int>(frame_.rows - 1) * lineHeight;
      const SDL_Rect to{frame_.text.x, y, width, height};
      SDL_RenderCopy(renderer_, texture, nullptr, &to);
    }
  }
  if (!keyWait_ || frame_.rows == 0) return;
  if (pinned_ && firstUnread_ >= first && firstUnread_ < first + rows) {
    // The unread text, marked in the margin from where it begins.
    const int y = frame_.text.y + static_cast<int>(firstUnread_ - first) * lineHeight;
    const int bottom = frame_.text.y + static_cast<int>(rows) * lineHeight;
    // Runs down to the last text row, in the middle of the margin, and leaves the mark's row free.
    Fill(PaneRect{frame_.text.x - std::max(thick, margin / 2), y, thick, bottom - y}, colours_.accent);
  }
  const std::string_view mark = look_.kind == KeyWaitKind::PageBreak ? kMoreMark : kKeyMark;
  int width = 0;
  int height = 0;
  SDL_Texture* texture = RunTexture(mark, PaneStyle::Typed, colours_.accent, width, height);
  if (texture == nullptr) return;
  const int y = frame_.text.y + static_cast<int>(frame_.rows - 1) * lineHeight;
  // Set against the right edge; a mark wider than the text area starts at its left edge instead.
  const SDL_Rect to{frame_.text.x + std::max(0, frame_.text.width - width), y, width, height};
  SDL_RenderCopy(renderer_, texture, nullptr, &to);
}

void ReadingView::DrawScrollBar(std::size_t first, std::size_t rows) {
  const std::size_t lines = layout_.Size();
  const PaneRect& track = frame_.scrollBar;
  if (lines <= rows || track.Empty()) return;
  // A track of 400 with 20 of 100 lines in view gives a bar of 80. It is kept at least a line
  // high, or the track's height if that is less, so that long texts leave it visible.
  const int height = std::max(std::min(track.height, font_.LineHeight()),
                              static_cast<int>(static_cast<long long>(track.height) * rows / lines));
  // The bar travels over what the track has left: with first at its greatest, lines - rows, it
  // ends flush with the bottom. The return above keeps that divisor from being 0.
  const int y =
      track.y + static_cast<int>(static_cast<long long>(track.height - height) * first / (lines - rows));
  Fill(PaneRect{track.x, y, track.width, height}, colours_.muted);
}

void ReadingView::Draw(const Screen& screen) {
  ++frames_;
  SetColour(renderer_, colours_.background);
  SDL_RenderClear(renderer_);
  // Drawn before the clip is set, since the picture has a rectangle of its own outside the text.
  if (!frame_.picture.Empty() && screen.video != nullptr) picture_.Draw(*screen.video, frame_.picture);
  const SDL_Rect clip{frame_.pane.x, frame_.pane.y, frame_.pane.width, frame_.pane.height};
  if (frame_.pane.Empty()) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  const std::size_t rows = TextRows();
  const std::size_t first = layout_.FirstShown(rows);
  const std::size_t end = std::min(layout_.Size(), first + rows);
  for (std::size_t i = first; i < end; ++i) {
    DrawLine(layout_.Line(i), frame_.text.y + static_cast<int>(i - first) * font_.LineHeight());
  }
  DrawMarks(first, rows);
  DrawScrollBar(first, rows);
  // Lifted again, or the next frame's picture would be cut to the pane.
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (textures_.size() > kKeptTextures) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      // RunTexture stamped what this frame drew with frames_, so those entries stay even when they
      // alone exceed the limit.
      if (it->second.used != frames_) {
        SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace talework
