/*
 * Decides after each curses drawing whether the picture must be sent to the terminal again, and
 * makes its bytes. Follow compares the placement, the video version and the picture's colours with
 * those of the last picture sent, the cheap tests first. An empty placement_ means that no picture
 * counts as shown, so SetCell and Lost force a new one merely by resetting it.
 */
#include "frontends/terminal/PixelPicture.h"

#include <zlib.h>

#include "frontends/terminal/SixelEncoder.h"
#include "screen/RgbImage.h"
#include "screen/VideoBuffer.h"

namespace talework {

std::string CompressedRgb(const std::vector<std::uint8_t>& colours) {
  std::string rgb;
  rgb.reserve(colours.size() * 3);
  for (const std::uint8_t colour : colours) {
    // The mask keeps the index within the 16 colours; a value of 0xAA5500 gives the bytes AA, 55,
    // 00.
    const std::uint32_t value = kStandardColours[colour & 15U];
    rgb += static_cast<char>(value >> 16);
    rgb += static_cast<char>((value >> 8) & 255U);
    rgb += static_cast<char>(value & 255U);
  }
  // The fastest level: a picture of few colours in long runs compresses well anyway.
  uLongf size = compressBound(static_cast<uLong>(rgb.size()));
  // Room for the worst case; compress2 then sets size to the length really used, and the string is
  // cut to it.
  std::string compressed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
                reinterpret_cast<const Bytef*>(rgb.data()), static_cast<uLong>(rgb.size()), 1) != Z_OK) {
    return {};
  }
  compressed.resize(size);
  return compressed;
}

void PixelPicture::SetCell(CellPixels cell) {
  if (cell == cell_) return;
  cell_ = cell;
  placement_.reset();
}

void PixelPicture::LeaveBlank(TerminalFrame& frame) {
  if (frame.pictureRow < 0) return;
  for (int y = frame.pictureRow; y < frame.pictureRow + kPictureRows; ++y) {
    for (int x = frame.pictureColumn; x < frame.pictureColumn + kPictureColumns; ++x) frame.Put(y, x, {});
  }
}

PixelPicture::Update PixelPicture::Follow(const TerminalFrame& frame, const VideoBuffer* video) {
  Update update;
  if (frame.pictureRow < 0 || video == nullptr) {
    // Only when a picture was shown, so later frames without one cost nothing. Kitty deletes the
    // image by command, Sixel needs the repaint.
    if (placement_) {
      update.repaint = protocol_ == PictureProtocol::Sixel;
      update.bytes = protocol_ == PictureProtocol::Kitty ? KittyDeleteBytes() : std::string();
    }
    placement_.reset();
    return update;
  }
  const PicturePlacement placement = PlacePicture(frame.pictureRow, frame.pictureColumn, cell_);
  if (placement_ == placement && videoVersion_ == video->Version()) return update;
  // Stored before the colours are compared, so a change outside the picture area costs one
  // extraction, not one for each later frame.
  videoVersion_ = video->Version();
  std::vector<std::uint8_t> colours = PictureAreaColours(*video);
  if (placement_ == placement && colours == colours_) return update;  // the text below changed
  // Must be worked out before placement_ is overwritten below, as it compares the old place with
  // the new one.
  update.repaint = placement_.has_value() && *placement_ != placement && protocol_ == PictureProtocol::Sixel;
  colours_ = std::move(colours);
  placement_ = placement;
  update.bytes = PlacedAt(placement.row, placement.column, Encoded(placement));
  return update;
}

std::string PixelPicture::Encoded(const PicturePlacement& placement) const {
  // Sixel pixels are terminal pixels, so the picture is scaled here; for kitty it stays unscaled
  // and the placement goes along.
  if (protocol_ == PictureProtocol::Sixel) {
    return SixelBytes(ScaledColours(colours_, placement.width, placement.height), placement.width,
                      placement.height);
  }
  return KittyPictureBytes(CompressedRgb(colours_), placement);
}

std::string PixelPicture::Removal() const {
  return protocol_ == PictureProtocol::Kitty && placement_ ? KittyDeleteBytes() : std::string();
}

// Terminal rows and columns count from 1, so cell (2, 0) becomes "3;1H". The literals are split
// after \x1b because a hex escape would swallow the digit 7 or 8 behind it.
std::string PlacedAt(int row, int column, const std::string& image) {
  if (image.empty()) return {};
  // Saved and restored around the image: curses thinks the cursor is where it left it.
  return "\x1b"
         "7\x1b[" +
         std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H" + image +
         "\x1b"
         "8";
}

}  // namespace talework
