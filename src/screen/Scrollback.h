#pragma once
// The rows that left the screen, for a player to read back (PageUp, PageDown, the mouse
// wheel), and how far back the player is looking. Pure state, shared by every full-screen
// front-end: it is fed the rows as they leave (Frontend::RowLeft), keeps the last
// kCapacity of them (memory grows only as rows come), and gives the page to show.
//
// The page is cut from the rows that left followed by the rows of the live text area, so
// that one page back shows exactly the rows above the live ones. A page may be taller than
// the text area (the whole screen over the picture of 40-column play): it never reaches
// past the live rows, and it is blank above the oldest row.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace talework {

class Scrollback {
 public:
  static constexpr std::size_t kCapacity = 10000;

  explicit Scrollback(std::size_t capacity = kCapacity) : capacity_(capacity) {}

  // A row left the screen (code page 437, trailing blanks removed). Rows beyond the
  // capacity push out the oldest; a player looking back keeps the same rows in view.
  void Add(std::string_view row);
  std::size_t Size() const { return rows_.size(); }
  // A kept row, 0 the oldest.
  const std::string& Row(std::size_t index) const { return rows_[index]; }

  // Looks `rows` further back (negative: forward), within what is kept.
  void Scroll(int rows);
  // Back to the live screen.
  void Live() { back_ = 0; }
  // Rows looked back from the live screen; 0 when the live screen is shown.
  std::size_t Back() const { return back_; }
  bool Viewing() const { return back_ > 0; }

  // The rows to show while looking back, top first: `height` of the kept rows followed by
  // `live` (the text area's rows as they are now, top first), `height` at least live's size
  // (0: live's size). The page's top row is the one Back() rows above the live ones, or,
  // where the page would reach past the live rows, its bottom row is the last live one.
  std::vector<std::string> Page(const std::vector<std::string>& live, std::size_t height = 0) const;
  // The rows above the live ones that Page's top row stands (0 when the page's top row is a
  // live one): what a page of `height` over `liveRows` live rows shows as "rows back".
  std::size_t PageBack(std::size_t liveRows, std::size_t height) const;

 private:
  std::size_t capacity_ = kCapacity;
  std::deque<std::string> rows_;
  std::size_t back_ = 0;
};

}  // namespace talework
