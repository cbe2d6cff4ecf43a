/*
 * Turns the screen into an RGB image of three bytes a pixel, row by row from the top left.
 * RenderScreen picks the video buffer or the text grid; both ways start from a black Blank image
 * and colour it through SetPixel.
 */
#include "platform/ScreenImage.h"

#include "platform/Font8x8.h"
#include "platform/Frontend.h"
#include "platform/ScreenGrid.h"
#include "platform/VideoBuffer.h"

namespace talework {
namespace {

constexpr int kCellPixels = 8;

RgbImage Blank(int width, int height) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
  return image;
}

void SetPixel(RgbImage& image, int x, int y, std::uint32_t colour) {
  // Does no range check, so callers must stay inside the image. At width 320, pixel (5, 2) starts
  // at (2 * 320 + 5) * 3 = 1935.
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
  image.rgb[at] = static_cast<std::uint8_t>(colour >> 16);
  image.rgb[at + 1] = static_cast<std::uint8_t>(colour >> 8);
  image.rgb[at + 2] = static_cast<std::uint8_t>(colour);
}

}  // namespace

std::uint32_t RgbImage::At(int x, int y) const {
  // A point outside the image reads as black.
  if (x < 0 || x >= width || y < 0 || y >= height) return 0;
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  return (std::uint32_t{rgb[at]} << 16) | (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
}

RgbImage RenderVideo(const VideoBuffer& video) {
  RgbImage image = Blank(VideoBuffer::kWidth, VideoBuffer::kHeight);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      SetPixel(image, x, y, kStandardColours[static_cast<std::size_t>(video.ColourAt(x, y))]);
    }
  }
  return image;
}

RgbImage RenderText(const ScreenGrid& grid) {
  RgbImage image = Blank(grid.Columns() * kCellPixels, ScreenGrid::kRows * kCellPixels);
  for (int row = 1; row <= ScreenGrid::kRows; ++row) {
    for (int column = 1; column <= grid.Columns(); ++column) {
      const Glyph8x8& glyph = kFont8x8[grid.Cell(row, column)];
      for (int y = 0; y < kCellPixels; ++y) {
        for (int x = 0; x < kCellPixels; ++x) {
          // The top bit of a glyph row is its leftmost pixel; unset bits keep the black of Blank.
          // The cell at row 2, column 3 starts at x = 16, y = 8.
          if ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) {
            SetPixel(image, (column - 1) * kCellPixels + x, (row - 1) * kCellPixels + y,
                     kStandardColours[kTextColour]);
          }
        }
      }
    }
  }
  return image;
}

RgbImage RenderScreen(const Screen& screen) {
  // Graphics mode without a video buffer falls back to the text.
  return screen.mode.graphics && screen.video != nullptr ? RenderVideo(*screen.video)
                                                         : RenderText(screen.grid);
}

}  // namespace talework
