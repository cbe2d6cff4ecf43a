#pragma once
// Draws the text screen into the video buffer in 40-column play, so that text and pictures
// share the graphics screen: each text cell is 8 by 8 pixels (row r, column c covers pixel
// rows 8(r-1) to 8(r-1)+7 and pixel columns 8(c-1) to 8(c-1)+7), that is two bytes on each
// of eight scan lines. A written cell is drawn whole: its glyph in pixel value 3 over pixel
// value 0, replacing the cell's 2 x 8 bytes, so a blank wipes what a picture drew there. A
// clear of the text screen blanks the whole video buffer, pictures included; a scroll
// moves scan lines 8 to 191 up by eight lines, pictures included, and blanks the last
// text row.

#include "screen/ScreenGrid.h"

namespace talework {

class VideoBuffer;

class TextPainter : public ScreenPainter {
 public:
  // Paints into `video` while `grid` is 40 columns wide; in 80 columns there is no graphics
  // screen and nothing is painted (a clear still blanks the video buffer).
  TextPainter(VideoBuffer& video, const ScreenGrid& grid) : video_(video), grid_(grid) {}

  void CellsWritten(int row, int column, std::string_view bytes) override;
  void ScreenCleared() override;
  void RowsScrolled() override;

 private:
  VideoBuffer& video_;
  const ScreenGrid& grid_;
};

// Draws `byte`'s glyph into the cell at text row `row`, column `column` (from 1; 25 rows
// of 40 columns) of `video`.
void PaintCell(VideoBuffer& video, int row, int column, std::uint8_t byte);
// Draws the cells of `bytes` from text row `row`, column `column` on; the cells beyond the
// screen are left out.
void PaintCells(VideoBuffer& video, int row, int column, std::string_view bytes);

}  // namespace talework
