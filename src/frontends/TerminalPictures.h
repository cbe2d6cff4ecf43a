#pragma once
// Pictures in real pixels in the terminal, worked out without a terminal so that it can be
// tested: what the terminal answered to the questions asked at start-up, which way of
// drawing pixels that allows, where the picture goes on the terminal's cells and at what
// size in pixels, and the bytes of the kitty graphics protocol. The Sixel bytes themselves
// come from libsixel, in the terminal front-end.
//
// The picture area is the graphics screen's top 160 rows (text rows 1 to 20), laid over
// the 80 x 20 character cells where the half blocks would stand. The screen of 320 x 200
// was shown as 4:3, so its pixels are 1.2 times as tall as wide: the area is shown 5:3,
// as large as the cells allow and centred in them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/FrontendModule.h"

namespace talework {

class VideoBuffer;

// How the terminal front-end draws the picture area.
enum class PictureProtocol { Blocks, Sixel, Kitty };

// The questions asked at start-up, in one write: the kitty graphics query (an image that
// is not kept), the size of a character cell and of the text area in pixels, and last the
// Primary Device Attributes, which every terminal of the VT100 family answers, so that its
// answer marks the end of the answers.
inline constexpr std::string_view kTerminalQuery =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[14t\x1b[c";

// The kitty image id of the picture area, so that a redraw replaces it.
inline constexpr int kKittyImageId = 28;

// What the terminal answered; numbers are 0 where it said nothing usable.
struct TerminalAnswers {
  bool attributes = false;  // the Primary Device Attributes came: every answer is in
  bool sixel = false;       // they name Sixel graphics (attribute 4)
  bool kitty = false;       // the kitty query was answered OK
  int cellWidth = 0;        // pixels of a character cell
  int cellHeight = 0;
  int areaWidth = 0;  // pixels of the text area
  int areaHeight = 0;
};

// Reads the terminal's answers out of `bytes`, everything it sent after the questions
// (keys typed meanwhile and sequences it does not know are passed over; a sequence cut
// short counts as not sent).
TerminalAnswers ReadTerminalAnswers(std::string_view bytes);

// How long the answer at the start of `bytes` is: 0 when they are no answer (a key, an
// Escape typed alone), kAnswerCut when they could still become one. A terminal slower than
// the wait for its answers sends them while the game runs, and they must not count as keys.
inline constexpr std::size_t kAnswerCut = std::string_view::npos;
std::size_t TerminalAnswerLength(std::string_view bytes);

// What the environment says of the terminal, for when its answers say nothing.
struct TerminalHints {
  std::string term;          // TERM
  std::string termProgram;   // TERM_PROGRAM
  bool kittyWindow = false;  // KITTY_WINDOW_ID is set
  bool multiplexer = false;  // TMUX or STY is set: tmux or screen stands between
};

// The protocol the hints name, Blocks when none.
PictureProtocol HintedProtocol(const TerminalHints& hints);

// The way to draw pictures: `blocks` always half blocks; `auto` what the terminal answered
// (kitty before Sixel), else half blocks; `pixels` the same, else what the hints name,
// else Sixel (the player says the terminal can). Under tmux or screen the hints are those
// of the terminal outside, so they are not taken, and only the multiplexer's own answer
// counts. Sixel only when `sixelBuilt` (libsixel was there to build with).
PictureProtocol ChooseProtocol(PicturesChoice choice, const TerminalAnswers& answers,
                               const TerminalHints& hints, bool sixelBuilt);

// The size of a character cell in pixels: from the terminal's window size when it gives
// pixels (`windowWidth` by `windowHeight` for `columns` by `rows`), else its answers, else
// 10 x 20. Sizes beyond reason are not taken.
struct CellPixels {
  int width = 10;
  int height = 20;
  bool operator==(const CellPixels&) const = default;
};
CellPixels CellPixelsOf(const TerminalAnswers& answers, int windowWidth, int windowHeight, int columns,
                        int rows);

// Where the picture area is drawn: from cell (row, column), counted from 0, `width` by
// `height` pixels, starting `offsetX`, `offsetY` pixels into its first cell (Sixel starts
// at the cell's corner); `columns` by `rows` are the whole cells nearest that size, which
// the kitty protocol stretches the picture over.
struct PicturePlacement {
  int row = 0;
  int column = 0;
  int columns = 0;
  int rows = 0;
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  bool operator==(const PicturePlacement&) const = default;
};

// The placement in the 80 x 20 cells from (`areaRow`, `areaColumn`) with cells of `cell`:
// 5:3, as large as fits, its height a whole number of Sixel bands (6 pixels), centred.
PicturePlacement PlacePicture(int areaRow, int areaColumn, CellPixels cell);

// The picture area's colours (0 to 15), 320 x 160, row by row.
inline constexpr int kAreaWidth = 320;
inline constexpr int kAreaHeight = 160;
std::vector<std::uint8_t> PictureAreaColours(const VideoBuffer& video);

// `colours` (kAreaWidth x kAreaHeight) at `width` x `height`: pixel (x, y) shows area pixel
// (x * 320 / width, y * 160 / height), so every area pixel becomes a sharp block.
std::vector<std::uint8_t> ScaledColours(const std::vector<std::uint8_t>& colours, int width, int height);

// The kitty protocol's bytes that show `pixels` (the picture area's 320 x 160 RGB pixels,
// compressed with zlib) at `placement`, replacing the one shown before, in chunks of at
// most 4096 bytes of base64. The terminal answers nothing, and the cursor stays where it is.
std::string KittyPictureBytes(std::string_view pixels, const PicturePlacement& placement);
// The bytes that delete the picture area's image.
std::string KittyDeleteBytes();

// `bytes` in base64, with padding.
std::string Base64(std::string_view bytes);

}  // namespace talework
