#pragma once
// The picture area drawn in pixels (Sixel or the kitty protocol) over the character cells
// that curses leaves blank for it. Curses owns the screen and knows nothing of the image,
// so the image is written after curses has drawn, and again whenever curses may have
// drawn over it or cleared the screen; it is encoded once for each picture it shows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/TerminalPictures.h"
#include "frontends/TerminalView.h"

namespace talework {

class VideoBuffer;

class PixelPicture {
 public:
  // Draws with `protocol` (Sixel or Kitty) on cells of `cell` pixels.
  PixelPicture(PictureProtocol protocol, CellPixels cell) : protocol_(protocol), cell_(cell) {}

  PictureProtocol Protocol() const { return protocol_; }
  // The cells have a new size (the terminal's font changed): the picture is drawn anew.
  void SetCell(CellPixels cell);
  // The terminal may have lost the picture (its screen was cleared and drawn again).
  void Lost() { placement_.reset(); }

  // Leaves the picture area of `frame` blank, so that curses draws nothing there.
  static void LeaveBlank(TerminalFrame& frame);

  // What to do after curses has drawn `frame`, whose picture area shows the graphics
  // screen `video`: the bytes of the picture when it changed, moved or was lost, else none;
  // and whether curses must first draw the whole screen again, to wipe the pixels of a
  // picture that moved or went away (a Sixel image stays on the screen until drawn over).
  struct Update {
    bool repaint = false;
    std::string bytes;
  };
  Update Follow(const TerminalFrame& frame, const VideoBuffer* video);
  // The bytes that take the picture away when the program ends.
  std::string Removal() const;

 private:
  std::string Encoded(const PicturePlacement& placement) const;

  PictureProtocol protocol_;
  CellPixels cell_;
  std::optional<PicturePlacement> placement_;  // where the picture shown is; none when nothing is
  std::uint64_t videoVersion_ = 0;
  std::vector<std::uint8_t> colours_;  // the picture area shown
};

// The 320 x 160 RGB pixels of the picture area `colours` (standard colour numbers),
// compressed with zlib, as the kitty protocol takes them.
std::string CompressedRgb(const std::vector<std::uint8_t>& colours);

// The bytes that draw `image` (the bytes of a picture) at cell (row, column) of the
// terminal, from 0, and bring the cursor back to where it was.
std::string PlacedAt(int row, int column, const std::string& image);

}  // namespace talework
