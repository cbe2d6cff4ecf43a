#pragma once
// The screen as an RGB image, for screenshots and for front-ends that show pixels: the
// graphics screen of 40-column play one image pixel per screen pixel, or the text screen
// drawn with the 8x8 font.

#include "screen/RgbImage.h"

namespace talework {

struct Screen;
struct ScreenOverlay;

class ScreenGrid;
class VideoBuffer;

// The text colour of the text screen: light grey on black.
constexpr int kTextColour = 7;

// The 320x200 graphics screen in its background colour and palette.
RgbImage RenderVideo(const VideoBuffer& video);
// The text screen, 8 x 8 pixels a cell: 320x200 in 40 columns, 640x200 in 80.
RgbImage RenderText(const ScreenGrid& grid);
// What a front-end shows: the graphics screen in a mode with graphics, else the text screen.
RgbImage RenderScreen(const Screen& screen);
// Draws `overlay` over `image` (a screen of `columns` text columns, 8x8 pixels a cell): the
// page looked back at over blanked rows (row 25 blanked with them), and its texts in white,
// those that blink only when `marksLit` (the blink's lit half); the key wait's mark and the
// texts of row 25 on the screen's own background, any other on black.
void PaintOverlay(RgbImage& image, const ScreenOverlay& overlay, int columns, bool marksLit);

}  // namespace talework
