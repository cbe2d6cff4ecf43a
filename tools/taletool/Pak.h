#pragma once
// Picture files (.PAK) for the tools: reading the header, decoding the run stream into a
// model of the 320x200 four-colour video buffer, and encoding a picture.
//
// File: byte 253, then the load header's segment, offset and N (16-bit little-endian; the
// segment and offset are ignored by the engine), then the N-byte picture block. Block:
// L (the file's size, header included), background colour, an unused byte, palette, an
// unused byte, D (non-zero: every data byte is drawn as two, pixels doubled in width),
// S (the top-left byte in the even-line bank), E (rows are drawn while a row starts below
// it), W (video bytes per row), an unused word, then the runs from offset 16 up to L - 8:
// a header h below 128 is followed by h + 1 literal bytes, one of 128 up by a single byte
// drawn h - 127 times. Rows come even scan lines first, then the odd ones; a video byte
// holds four 2-bit pixels, the leftmost in the highest bits.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace talework::tool {

using Bytes = std::vector<std::uint8_t>;

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr std::size_t kVideoBytes = 16384;
constexpr std::size_t kOddBank = 8192;
constexpr std::size_t kPictureBufferBytes = 10002;
constexpr int kBlockHeaderBytes = 16;
constexpr std::uint8_t kPakMarker = 253;

// The 16 colours of the graphics mode as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour index (0 to 15) pixel value 0 to 3 shows in: 0 the background; 1, 2 and 3
// colours 2, 4 and 6 in palette 0, colours 3, 5 and 7 in palette 1.
int PixelColour(int value, int background, int palette);

struct PakHeader {
  int segment = 0;
  int offset = 0;
  int n = 0;       // bytes said to follow the load header
  int length = 0;  // L
  int background = 0;
  int palette = 0;
  int doubling = 0;  // D
  int start = 0;     // S
  int limit = 0;     // E
  int width = 0;     // W
};

struct PakFile {
  PakHeader header;
  Bytes buffer;  // the picture buffer: the block, zero-filled to 10002 bytes
  std::size_t fileBytes = 0;
  std::vector<std::string> warnings;  // what differs from a well-formed file
};

// Reads a picture file; an error text instead when it is no picture file or does not fit
// the picture buffer.
struct PakRead {
  PakFile file;
  std::string error;
};
PakRead ReadPak(const Bytes& bytes);

// Decodes the run stream into the video buffer model, as the engine draws it (writes that
// would fall outside the buffer are dropped). Also counts runs and drawn bytes.
struct Decoded {
  std::array<std::uint8_t, kVideoBytes> video{};
  int runs = 0;
  int bytesDrawn = 0;
  int bytesDropped = 0;  // bytes after the picture area was full
};
Decoded DecodePak(const PakFile& file);

// A picture as pixel values 0 to 3, row by row.
struct Picture {
  int x = 0;  // screen position of the top-left pixel
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The rectangle the header gives; false when it does not lie on the screen in whole rows.
bool PictureRect(const PakHeader& header, Picture& rect);
// The pixels of `rect` (x, y, width, height set) from the video buffer model.
void ReadVideo(const Decoded& decoded, Picture& rect);

// Encodes a picture as a file: S, E and W from its place and size, runs chosen for the
// smallest stream. An error text instead when it cannot be one (place or size off the byte
// grid or the screen, pixels not doubled in --double mode, too big for the picture buffer).
struct PakWrite {
  Bytes bytes;
  std::string error;
};
PakWrite EncodePak(const Picture& picture, int background, int palette, bool doubled);

// The run stream for `data` with the fewest bytes.
Bytes EncodeRuns(const Bytes& data);

// The header and what the run stream holds, for `pak-info`.
std::string DescribePak(const PakFile& file);

}  // namespace talework::tool
