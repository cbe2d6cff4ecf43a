#pragma once
// What the terminal's reading view keeps from one frame to the next, without curses: where
// the line being typed begins in the grid (the pane shows it after its prompt), what the
// player has seen of the text stream, how far the pane looks back, and what the last frame
// showed. The terminal front-end feeds it the keys and asks it for frames (see
// TerminalReadingView for the layout itself).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/Frontend.h"
#include "frontends/TerminalReadingView.h"
#include "frontends/TerminalView.h"

namespace talework {

class TerminalReading {
 public:
  // Called once, before any other member: the screen the front-end shows.
  void Attach(const Screen& screen) { screen_ = &screen; }

  // The reading view's layout on a terminal of `look`, where the view can apply (40-column
  // play with a text stream); it may not fit.
  std::optional<ReadingLayout> Layout(const TerminalLook& look);
  // The whole terminal in the reading view laid out so; remembers what it showed.
  TerminalFrame Compose(const TerminalLook& look, const ReadingLayout& layout);
  // The classic view was drawn instead.
  void ShownClassic();

  // Whether everything since the player's last key fits the pane of `layout`, with a row
  // to spare for what follows.
  bool UnreadFitsPane(const ReadingLayout& layout) const;

  // Follows the line being typed: called before each key of a line is asked for and before
  // each frame.
  void FollowTyping();
  // `key` goes to the line being typed.
  void KeyTaken(const Key& key);
  // The player pressed a key for the game: what the pane showed has been seen (all of it,
  // unless it stood at a "more" mark).
  void KeyPressed();

  // Looks `rows` further back (negative: forward); Live returns to the newest text.
  void Scroll(int rows);
  void Live() { back_ = 0; }
  bool LookingBack() const { return back_ > 0; }
  std::size_t Back() const { return back_; }
  // Whether the last frame was the reading view's, and the rows a page of it scrolls.
  bool Drawn() const { return drawn_; }
  int PageRows() const { return std::max(paneRows_ - 2, 1); }
  StreamPoint Seen() const { return seen_; }

 private:
  // The line being typed is followed in cells of the grid counted from its top row as it
  // was before any scroll (so the count stays put as the rows scroll).
  long long CaretCell() const;
  GridCell GridCellOf(long long cell) const;
  std::string TypedSoFar() const;
  // What the pane shows now; `input` receives the open paragraph with the typed line.
  PaneContent ContentNow(StreamParagraph& input, PaneWait wait) const;

  const Screen* screen_ = nullptr;
  struct Typing {
    bool active = false;
    long long start = 0;    // the line's first cell
    bool afterTab = false;  // the last key was Tab: a second one may have listed choices
    long long caretBeforeTab = 0;
    long long lengthBeforeTab = 0;
  };
  Typing typing_;
  std::vector<std::string> listed_;  // the choices a second Tab listed for the line
  StreamPoint seen_;
  std::size_t back_ = 0;
  // The last frame: whether it was this view's, its pane's height, what was in sight of it,
  // whether it stood at a "more" mark.
  bool drawn_ = false;
  int paneRows_ = 0;
  StreamPoint shownEnd_;
  bool more_ = false;
  // Whether the picture area holds a picture, for the grid and video versions it was
  // worked out for.
  struct Picture {
    std::uint64_t grid = ~0ULL;
    std::uint64_t video = ~0ULL;
    bool shown = false;
  };
  Picture picture_;
};

}  // namespace talework
