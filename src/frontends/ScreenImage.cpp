/*
 * Turns the screen model into RGB pixels. RenderScreen picks between RenderVideo, which colours
 * each pixel from the video buffer, and RenderText, which draws the grid's cells with the 8x8
 * font; both return a new image. PaintOverlay then changes such an image in place, so it has to
 * come after rendering. Within it the page goes first and the texts after, so that a text sharing
 * a cell with the page ends up on top.
 */
#include "frontends/ScreenImage.h"

#include <optional>

#include "frontends/Frontend.h"
#include "frontends/ScreenOverlay.h"
#include "screen/Font8x8.h"
#include "screen/ScreenGrid.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

constexpr int kCellPixels = 8;

RgbImage Blank(int width, int height) {
  RgbImage image;
  image.width = width;
  image.height = height;
  // Zero bytes make the image black from the start, at three bytes a pixel: 320x200 takes 192000.
  image.rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
  return image;
}

// Checks no bounds, so callers must keep x and y inside the image. In an image 320 wide, pixel (2,
// 1) starts at byte (1 * 320 + 2) * 3 = 966.
void SetPixel(RgbImage& image, int x, int y, std::uint32_t colour) {
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
  image.rgb[at] = static_cast<std::uint8_t>(colour >> 16);
  image.rgb[at + 1] = static_cast<std::uint8_t>(colour >> 8);
  image.rgb[at + 2] = static_cast<std::uint8_t>(colour);
}

// Draws `byte`'s glyph into the cell at (row, column), from 1, over `background` (or over
// what is there when `background` is nothing).
void PaintGlyph(RgbImage& image, int row, int column, std::uint8_t byte, std::uint32_t colour,
                std::optional<std::uint32_t> background) {
  const Glyph8x8& glyph = kFont8x8[byte];
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      const int px = (column - 1) * kCellPixels + x;
      const int py = (row - 1) * kCellPixels + y;
      // Text that runs past an edge is cut off here; without this SetPixel would write outside the
      // image's bytes.
      if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
      // Bit 7 is the leftmost pixel: a glyph row of 0x81 lights x = 0 and x = 7.
      if ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) {
        SetPixel(image, px, py, colour);
      } else if (background) {
        SetPixel(image, px, py, *background);
      }
    }
  }
}

}  // namespace

void PaintOverlay(RgbImage& image, const ScreenOverlay& overlay, int columns, bool marksLit) {
  constexpr std::uint32_t kBlack = 0x000000;
  const std::uint32_t white = kStandardColours[15];
  for (std::size_t i = 0; i < overlay.page.size(); ++i) {
    const int row = overlay.firstRow + static_cast<int>(i);
    const std::string& text = overlay.page[i];
    for (int column = 1; column <= columns; ++column) {
      const auto at = static_cast<std::size_t>(column - 1);
      // A page row shorter than the screen is filled up with blanks, so that the live screen
      // doesn't show through after its end.
      const auto byte = static_cast<std::uint8_t>(at < text.size() ? text[at] : ' ');
      PaintGlyph(image, row, column, byte, kStandardColours[kTextColour], kBlack);
    }
  }
  if (!overlay.page.empty()) {
    // Row 25 under the page, for the line that says how far back, as black as the page.
    for (int column = 1; column <= columns; ++column) {
      PaintGlyph(image, ScreenGrid::kRows, column, ' ', white, kBlack);
    }
  }
  for (const OverlayText& text : overlay.texts) {
    // Skipping a text erases nothing: an already painted mark goes dark only when the caller
    // paints over a newly rendered image.
    if (text.blinks && !marksLit) continue;
    // The key wait's mark and row 25 are cells no text of the game uses: they keep the
    // screen's background; anything else (a notice over the picture) stands on black.
    const bool freeCell = text.blinks || text.row == ScreenGrid::kRows;
    const std::optional<std::uint32_t> background = freeCell ? std::nullopt : std::optional(kBlack);
    for (std::size_t i = 0; i < text.bytes.size(); ++i) {
      PaintGlyph(image, text.row, text.column + static_cast<int>(i), static_cast<std::uint8_t>(text.bytes[i]),
                 white, background);
    }
  }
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
          // Only lit pixels are written; the others keep the black that Blank gave them.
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

// A graphics mode without a video buffer falls back to the text grid, so a null pointer is not
// followed.
RgbImage RenderScreen(const Screen& screen) {
  return screen.mode.graphics && screen.video != nullptr ? RenderVideo(*screen.video)
                                                         : RenderText(screen.grid);
}

}  // namespace talework
