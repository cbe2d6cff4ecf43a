#pragma once
// The 320x200 four-colour graphics screen as the CGA adapter held it: 16384 bytes, the
// even scan lines from offset 0 and the odd ones from offset 8192, 80 bytes a line, four
// 2-bit pixels a byte with the leftmost pixel in the highest bits. Pixel value 0 shows the
// background colour (0 to 15); palette 0 shows 1, 2, 3 as colours 2, 4, 6 and palette 1 as
// colours 3, 5, 7.

#include <array>
#include <cstdint>
#include <span>

namespace talework {

class VideoBuffer {
 public:
  static constexpr int kBytes = 16384;
  static constexpr int kOddBank = 8192;
  static constexpr int kBytesPerLine = 80;
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;

  void SetBackground(int colour) {
    background_ = colour & 15;
    ++version_;
  }
  void SetPalette(int palette) {
    palette_ = palette & 1;
    ++version_;
  }
  int Background() const { return background_; }
  int Palette() const { return palette_; }

  // Writes are dropped outside the buffer.
  void Put(int offset, std::uint8_t byte) {
    if (offset < 0 || offset >= kBytes) return;
    bytes_[static_cast<std::size_t>(offset)] = byte;
    if (byte != 0) blank_ = false;
    ++version_;
  }
  std::uint8_t At(int offset) const {
    return (offset >= 0 && offset < kBytes) ? bytes_[static_cast<std::size_t>(offset)] : 0;
  }
  void Clear() {
    // The text screen is cleared often, also in 80 columns where nothing is drawn here.
    if (!blank_) bytes_.fill(0);
    blank_ = true;
    ++version_;
  }
  // Copies `count` bytes from offset `from` to offset `to` (the ranges may overlap), and
  // sets `count` bytes from `offset` to `byte`: whole runs at once, as a scroll of the text
  // screen needs; nothing is done unless the whole range lies inside the buffer.
  void Move(int to, int from, int count);
  void Fill(int offset, int count, std::uint8_t byte);
  // Lets `edit` change the bytes in place, as a picture's thousands of short runs and the
  // text cells' glyphs want, and counts that as one write.
  template <typename Edit>
  void Change(Edit&& edit) {
    edit(std::span<std::uint8_t, kBytes>(bytes_));
    blank_ = false;
    ++version_;
  }

  // The 2-bit pixel value at (x, y). Here rather than out of line: a screen is drawn by
  // 64000 calls, which in the browser build would each go through a JavaScript exception
  // trampoline, costing milliseconds a frame.
  int Pixel(int x, int y) const {
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return 0;
    const int offset = (y % 2 == 0 ? 0 : kOddBank) + (y / 2) * kBytesPerLine + x / 4;
    const int shift = 6 - 2 * (x % 4);
    return (At(offset) >> shift) & 3;
  }
  // The colour number 0 to 15 that (x, y) shows.
  int ColourAt(int x, int y) const {
    const int pixel = Pixel(x, y);
    if (pixel == 0) return background_;
    return 2 * pixel + (palette_ == 1 ? 1 : 0);
  }
  // Changes with every write, so a front-end can tell whether to redraw.
  std::uint64_t Version() const { return version_; }

 private:
  std::array<std::uint8_t, kBytes> bytes_{};
  bool blank_ = true;  // every byte is 0 (false: some byte may not be)
  int background_ = 0;
  int palette_ = 1;
  std::uint64_t version_ = 0;
};

}  // namespace talework
