#pragma once
// The window's reading view: the text stream as paragraphs in a TrueType font in a pane
// that scrolls (the newest at the bottom, a scroll bar at its right), the prompt and the
// line being typed last, under (or beside) the picture area of 40-column play. In a key
// wait the pane's last row says "more" (the text window's page break) or "press a key";
// when the unread text does not fit, the pane shows it from where it begins, marked in
// the margin. Lines are drawn from textures kept between frames, made only for lines that
// were not drawn before, so a turn's redraw is a few copies.

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "frontends/EchoedLine.h"
#include "frontends/Frontend.h"
#include "frontends/PaneLayout.h"
#include "frontends/ReadingFrame.h"
#include "frontends/ReadingTheme.h"
#include "frontends/window/ReadingFont.h"
#include "frontends/window/ReadingPicture.h"

namespace talework {

class ReadingView {
 public:
  // Opens the font at `fontPixels`; throws std::runtime_error when it cannot be opened.
  ReadingView(SDL_Renderer* renderer, int fontPixels, PaneTheme theme);
  ~ReadingView();
  ReadingView(const ReadingView&) = delete;
  ReadingView& operator=(const ReadingView&) = delete;

  // Brings the pane up to date with `screen`, the line being typed (`line`) and an output
  // of `width` x `height` pixels. `keyWait` counts the key waits begun: at a new one the
  // pane shows the text from `read` on when what follows it does not fit.
  void Update(const Screen& screen, const EchoedLine& line, PanePoint read, std::uint64_t keyWait, int width,
              int height);
  // What a draw would show now: when it is the same as the last one drawn, nothing need be.
  struct Look {
    std::uint64_t revision = 0;  // of the stream, the grid and the picture
    std::size_t lines = 0;
    std::size_t first = 0;
    std::optional<PaneCaret> caret;
    int width = 0;
    int height = 0;
    int font = 0;
    PaneTheme theme = PaneTheme::Light;
    bool keyWait = false;
    KeyWaitKind kind = KeyWaitKind::AnyKey;
    bool pinned = false;
    std::string hint;
    bool operator==(const Look&) const = default;
  };
  Look Shown() const { return look_; }
  // Draws the view into the renderer's target (after Update).
  void Draw(const Screen& screen);

  // Whether all the text after `read` fits the pane, with a row left for the prompt.
  bool UnreadFits(PanePoint read) const;
  // Up to where the player sees the text now (the end of the pane's last line).
  PanePoint SeenUpTo() const;
  // The end of the text the pane holds.
  PanePoint End() const { return layout_.End(); }

  // Looks `lines` further back (negative: forward); `pages` of the pane's height.
  void Scroll(int lines);
  void ScrollPages(int pages);
  void Live() { layout_.Live(); }
  bool LookingBack() const { return layout_.Back() > 0; }

  PaneTheme Theme() const { return theme_; }
  void SetTheme(PaneTheme theme);
  int FontSize() const { return font_.Size(); }
  void SetFontSize(int pixels);
  // The renderer lost its textures: every one is made again.
  void Invalidate();

 private:
  // The rows the pane's text has now: one less in a key wait, for its mark, or for a hint.
  std::size_t TextRows() const;
  SDL_Texture* RunTexture(std::string_view text, PaneStyle style, std::uint32_t colour, int& width,
                          int& height);
  void DrawLine(const PaneLine& line, int y);
  void DrawMarks(std::size_t first, std::size_t rows);
  void DrawScrollBar(std::size_t first, std::size_t rows);
  void Fill(const PaneRect& rect, std::uint32_t colour);
  void ClearTextures();

  SDL_Renderer* renderer_ = nullptr;
  ReadingFont font_;
  ReadingPicture picture_;
  PaneLayout layout_;
  PaneTheme theme_ = PaneTheme::Light;
  PaneColours colours_;
  ReadingFrame frame_;
  Look look_;
  std::uint64_t keyWaitSeen_ = 0;
  bool keyWait_ = false;
  bool pinned_ = false;  // a key wait shows the unread text from where it begins
  std::string hint_;     // the program's hint, on the last row while no key wait's mark is
  std::size_t firstUnread_ = 0;
  std::deque<StreamParagraph> noParagraphs_;
  StreamParagraph noOpen_;
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t used = 0;
  };
  std::unordered_map<std::string, CachedTexture> textures_;
  std::string key_;
  std::uint64_t frames_ = 0;
};

}  // namespace talework
