#pragma once
// The picture decoder: turns the block of a picture file into bytes of the video buffer.
//
// The block, offsets in bytes, 16-bit values little-endian:
//   0  L   the file's total size; the run stream ends at offset L - 8
//   2      background colour (0 to 15)       4   palette (0 or 1)
//   6  D   non-zero: every data byte is drawn as two bytes, each pixel doubled in width
//   8  S   offset in the even-line bank of the picture's top-left byte
//   10 E   rows are drawn while a row's start offset is below E
//   12 W   video bytes per row
//   16     the run stream: a header h of 0 to 127 is followed by h + 1 bytes drawn once
//          each, a header of 128 to 255 by one byte drawn h - 127 times.
// The rows come as all even scan lines of the picture, top to bottom, then all odd ones.

#include "engine/PictureState.h"

namespace talework {

class VideoBuffer;

// The byte at `offset` of the block held in `buffer`; 0 beyond the buffer.
int PictureByte(const PictureWords& buffer, long long offset);

// Draws the picture held in `buffer` (which must not be empty) into `video`: sets the
// background and palette, then decodes the runs a row at a time straight into the video
// buffer, allocating nothing. Each byte lands where the put step puts it, so a malformed
// header (a doubled row of odd width, a width beyond a line) draws what the DOS engine drew;
// only writes outside the video buffer are dropped. Runs are read only up to the end of the
// block and of the buffer, and once both banks are full the rest of the stream is left
// undrawn.
void DecodePicture(const PictureWords& buffer, VideoBuffer& video);

}  // namespace talework
