/*
 * Works out how pictures are drawn in terminal pixels, from the terminal's raw answers to the
 * bytes that show an image. ReadTerminalAnswers collects the answers, ChooseProtocol and
 * CellPixelsOf turn them into a protocol and a cell size, and PlacePicture fits the picture into
 * its cells. ScaledColours serves drawing at that pixel size, while KittyPictureBytes sends the
 * unscaled picture and lets the terminal stretch it. The functions keep no state between calls.
 */
#include "frontends/TerminalPictures.h"

#include <algorithm>
#include <array>

#include "frontends/TerminalView.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

constexpr char kEscape = '\x1b';
// Parameters of a control sequence beyond these are passed over.
constexpr std::size_t kMaxParameters = 16;
// A cell of more pixels than this is no cell size but a wrong answer.
constexpr int kMaxCellWidth = 100;
constexpr int kMaxCellHeight = 200;
constexpr int kSixelBand = 6;
// The kitty protocol's largest chunk of base64.
constexpr std::size_t kKittyChunk = 4096;

// One parsed sequence; `count` says how many of `parameters` were stored, and the rest stay 0.
struct ControlSequence {
  char privateMark = 0;  // '?' and the like right after the bracket, else 0
  char final = 0;
  std::array<int, kMaxParameters> parameters{};
  std::size_t count = 0;
};

// Reads the control sequence whose parameters begin at `at`; returns where it ends, or
// npos when the bytes end first.
std::size_t ReadControlSequence(std::string_view bytes, std::size_t at, ControlSequence& sequence) {
  // The range 0x3C to 0x3F is '<', '=', '>' and '?'; at most one such mark is taken.
  if (at < bytes.size() && bytes[at] >= 0x3C && bytes[at] <= 0x3F) sequence.privateMark = bytes[at++];
  long value = 0;
  bool any = false;
  for (; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c >= '0' && c <= '9') {
      // The cap keeps a long run of digits from overflowing, and the value fits the int it is
      // stored in.
      value = std::min(value * 10 + (c - '0'), 1'000'000L);
      any = true;
    } else if (c == ';' || (c >= 0x40 && c <= 0x7E)) {
      // A semicolon stores a parameter even without digits, as 0, while the final byte stores one
      // only after digits. So "6;20;10t" has three parameters and "c" has none.
      if ((any || c == ';') && sequence.count < kMaxParameters) {
        sequence.parameters[sequence.count++] = static_cast<int>(value);
      }
      value = 0;
      any = false;
      if (c != ';') {
        sequence.final = c;
        return at + 1;
      }
    } else if (c == kEscape) {
      return std::string_view::npos;  // broken off: a new sequence begins
    }
  }
  return std::string_view::npos;
}

void TakeControlSequence(const ControlSequence& sequence, TerminalAnswers& answers) {
  const auto parameter = [&](std::size_t i) { return i < sequence.count ? sequence.parameters[i] : 0; };
  // The first parameter is the terminal's class, not a feature, so the loop starts at the second:
  // "?62;4c" reports Sixel.
  if (sequence.final == 'c' && sequence.privateMark == '?') {
    answers.attributes = true;
    for (std::size_t i = 1; i < sequence.count; ++i)
      answers.sixel = answers.sixel || sequence.parameters[i] == 4;
  } else if (sequence.final == 't' && sequence.privateMark == 0 && sequence.count == 3) {
    // The answer to the 16t question begins with 6, the one to 14t with 4, and both give the
    // height before the width: "6;20;10t" is a cell 10 wide and 20 high.
    if (parameter(0) == 6) {
      answers.cellHeight = parameter(1);
      answers.cellWidth = parameter(2);
    } else if (parameter(0) == 4) {
      answers.areaHeight = parameter(1);
      answers.areaWidth = parameter(2);
    }
  }
}

// The kitty answer "Gi=31;OK" (an error says why instead of OK).
void TakeApplicationCommand(std::string_view command, TerminalAnswers& answers) {
  if (command.empty() || command[0] != 'G') return;
  const std::size_t semicolon = command.find(';');
  if (semicolon == std::string_view::npos) return;
  const std::string_view keys = command.substr(1, semicolon - 1);
  // The 31 is the image id in kTerminalQuery; the two must change together.
  if (keys.find("i=31") != std::string_view::npos && command.substr(semicolon + 1) == "OK") {
    answers.kitty = true;
  }
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// A size of 0 fails too, so callers can divide by a size that passed, and a source that gave no
// pixels is skipped.
bool Sensible(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxCellWidth && height <= kMaxCellHeight;
}

}  // namespace

TerminalAnswers ReadTerminalAnswers(std::string_view bytes) {
  TerminalAnswers answers;
  std::size_t at = 0;
  // Goes from Escape to Escape, which passes over typed keys in between.
  while ((at = bytes.find(kEscape, at)) != std::string_view::npos && at + 1 < bytes.size()) {
    const char kind = bytes[at + 1];
    if (kind == '[') {
      ControlSequence sequence;
      const std::size_t end = ReadControlSequence(bytes, at + 2, sequence);
      if (end == std::string_view::npos) {
        // Steps past the opening alone, so that an Escape which broke this sequence off is still
        // found as the start of the next.
        at += 2;
        continue;
      }
      TakeControlSequence(sequence, answers);
      at = end;
    } else if (kind == '_') {
      const std::size_t end = bytes.find("\x1b\\", at + 2);
      // Without its end mark the command would take in the rest of the bytes, so reading stops.
      if (end == std::string_view::npos) break;
      TakeApplicationCommand(bytes.substr(at + 2, end - at - 2), answers);
      at = end + 2;
    } else {
      // Steps over the Escape alone, since the byte after it may be an Escape that begins an
      // answer.
      at += 1;
    }
  }
  return answers;
}

std::size_t TerminalAnswerLength(std::string_view bytes) {
  if (bytes.empty() || bytes[0] != kEscape) return 0;
  // A single Escape may be the first byte of an answer, so it counts as cut.
  if (bytes.size() == 1) return kAnswerCut;
  if (bytes[1] == '_') {
    const std::size_t end = bytes.find("\x1b\\", 2);
    return end == std::string_view::npos ? kAnswerCut : end + 2;
  }
  if (bytes[1] != '[') return 0;
  ControlSequence sequence;
  const std::size_t end = ReadControlSequence(bytes, 2, sequence);
  if (end == std::string_view::npos) {
    // Cut off, or broken by another Escape: an answer only while nothing but its parameters came.
    const std::string_view parameters = bytes.substr(2);
    // "6;20" after the bracket may still become a size answer, but a second Escape is not among
    // these characters and gives 0.
    const bool answerSoFar = parameters.find_first_not_of("?0123456789;") == std::string_view::npos;
    return answerSoFar ? kAnswerCut : 0;
  }
  // These are the same tests as in TakeControlSequence. A complete key sequence such as an
  // arrow's, ending in 'A', fails both and gives 0.
  const bool attributes = sequence.final == 'c' && sequence.privateMark == '?';
  const bool size = sequence.final == 't' && sequence.privateMark == 0 && sequence.count == 3;
  return attributes || size ? end : 0;
}

PictureProtocol HintedProtocol(const TerminalHints& hints) {
  if (hints.kittyWindow || hints.term == "xterm-kitty" || hints.term == "xterm-ghostty" ||
      hints.termProgram == "WezTerm" || hints.termProgram == "ghostty") {
    return PictureProtocol::Kitty;
  }
  if (hints.termProgram == "iTerm.app" || hints.termProgram == "mlterm" || StartsWith(hints.term, "foot") ||
      StartsWith(hints.term, "mlterm") || StartsWith(hints.term, "yaft") ||
      hints.term.find("sixel") != std::string::npos) {
    return PictureProtocol::Sixel;
  }
  return PictureProtocol::Blocks;
}

PictureProtocol ChooseProtocol(PicturesChoice choice, const TerminalAnswers& answers,
                               const TerminalHints& hints, bool sixelBuilt) {
  if (choice == PicturesChoice::Blocks) return PictureProtocol::Blocks;
  // Kitty comes before Sixel, but not under a multiplexer, even if the query was answered OK.
  if (answers.kitty && !hints.multiplexer) return PictureProtocol::Kitty;
  if (answers.sixel && sixelBuilt) return PictureProtocol::Sixel;
  // From here on the player insists on pixels, so the result is no longer Blocks.
  if (choice == PicturesChoice::Auto) return PictureProtocol::Blocks;
  const PictureProtocol hinted = hints.multiplexer ? PictureProtocol::Blocks : HintedProtocol(hints);
  // Nothing hinted and no Sixel built leaves Kitty as the one way to draw pixels.
  if (hinted == PictureProtocol::Kitty || (hinted == PictureProtocol::Blocks && !sixelBuilt)) {
    return PictureProtocol::Kitty;
  }
  return sixelBuilt ? PictureProtocol::Sixel : PictureProtocol::Kitty;
}

CellPixels CellPixelsOf(const TerminalAnswers& answers, int windowWidth, int windowHeight, int columns,
                        int rows) {
  // Whole-number division drops the window's margin: 803 pixels over 80 columns give cells 10
  // wide. A window that reports 0 pixels fails Sensible, and the next source is tried.
  if (columns > 0 && rows > 0 && Sensible(windowWidth / columns, windowHeight / rows)) {
    return CellPixels{windowWidth / columns, windowHeight / rows};
  }
  if (Sensible(answers.cellWidth, answers.cellHeight))
    return CellPixels{answers.cellWidth, answers.cellHeight};
  if (columns > 0 && rows > 0 && Sensible(answers.areaWidth / columns, answers.areaHeight / rows)) {
    return CellPixels{answers.areaWidth / columns, answers.areaHeight / rows};
  }
  return CellPixels{};
}

PicturePlacement PlacePicture(int areaRow, int areaColumn, CellPixels cell) {
  // The default replaces an unusable cell before it serves as a divisor below.
  if (!Sensible(cell.width, cell.height)) cell = CellPixels{};
  const int boxWidth = kPictureColumns * cell.width;
  const int boxHeight = kPictureRows * cell.height;
  // 320 x 160 pixels 1.2 times as tall as wide: 5 wide to 3 high.
  int height = std::min(boxHeight, boxWidth * 3 / 5);
  // A multiple of 6 is also a multiple of 3, so the width below comes out exact. Cells of 10 x 20
  // make a box of 800 x 400: the height drops from 400 to 396 and the width is 660.
  height -= height % kSixelBand;
  const int width = height * 5 / 3;
  const int left = (boxWidth - width) / 2;
  const int top = (boxHeight - height) / 2;
  PicturePlacement placement;
  // Whole cells go into the position and the remainder into the offset. In the same example left
  // is 70 and top is 2: column 7 with offset 0, row 0 with offset 2.
  placement.row = areaRow + top / cell.height;
  placement.column = areaColumn + left / cell.width;
  placement.offsetX = left % cell.width;
  placement.offsetY = top % cell.height;
  placement.width = width;
  placement.height = height;
  // Adding half a cell rounds to the nearest count: 660 by 396 pixels become 66 columns and 20
  // rows.
  placement.columns = std::max((width + cell.width / 2) / cell.width, 1);
  placement.rows = std::max((height + cell.height / 2) / cell.height, 1);
  return placement;
}

std::vector<std::uint8_t> PictureAreaColours(const VideoBuffer& video) {
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(kAreaWidth * kAreaHeight));
  for (int y = 0; y < kAreaHeight; ++y) {
    for (int x = 0; x < kAreaWidth; ++x) {
      // The mask keeps the value within the 16 colours.
      colours[static_cast<std::size_t>(y * kAreaWidth + x)] =
          static_cast<std::uint8_t>(video.ColourAt(x, y) & 15);
    }
  }
  return colours;
}

std::vector<std::uint8_t> ScaledColours(const std::vector<std::uint8_t>& colours, int width, int height) {
  // Unusable sizes give an empty result, and the check on `colours` keeps the reads below within
  // its data.
  if (width <= 0 || height <= 0 || colours.size() != static_cast<std::size_t>(kAreaWidth * kAreaHeight))
    return {};
  std::vector<int> sourceColumn(static_cast<std::size_t>(width));
  // Worked out once and reused for each row. At width 660, x = 2 shows column 0, x = 3 shows
  // column 1, and the last, 659, shows column 319.
  for (int x = 0; x < width; ++x) sourceColumn[static_cast<std::size_t>(x)] = x * kAreaWidth / width;
  std::vector<std::uint8_t> scaled(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source =
        colours.data() + static_cast<std::ptrdiff_t>(y * kAreaHeight / height) * kAreaWidth;
    std::uint8_t* row = scaled.data() + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) row[x] = source[sourceColumn[static_cast<std::size_t>(x)]];
  }
  return scaled;
}

std::string Base64(std::string_view bytes) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Four digits for each started group of three bytes: 4 bytes need 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 3; ++j) {
      // The cast matters where char is signed: a byte of 0x80 or more would otherwise set the
      // higher bits of the group. Missing bytes count as 0.
      group = (group << 8) | (j < left ? static_cast<std::uint8_t>(bytes[i + j]) : 0U);
    }
    for (std::size_t j = 0; j < 4; ++j) {
      // `left` bytes fill left + 1 digits and the rest is padding: the single byte "A" gives
      // "QQ==".
      text += j <= left ? kDigits[(group >> (18 - 6 * j)) & 63] : '=';
    }
  }
  return text;
}

std::string KittyPictureBytes(std::string_view pixels, const PicturePlacement& placement) {
  const std::string data = Base64(pixels);
  std::string bytes = KittyDeleteBytes();
  // The first pass runs even without data, so one complete command is sent. 5000 digits go out as
  // chunks of 4096 and 904; as 4096 is a multiple of 4, no group of digits is split.
  for (std::size_t at = 0; at < data.size() || at == 0; at += kKittyChunk) {
    const bool more = at + kKittyChunk < data.size();
    bytes += "\x1b_G";
    if (at == 0) {
      // The keys go with the first chunk alone. s and v are the picture's own size, c and r the
      // cells it is stretched over; q=2 silences the answers and C=1 holds the cursor.
      bytes += "a=T,f=24,s=" + std::to_string(kAreaWidth) + ",v=" + std::to_string(kAreaHeight) +
               ",o=z,q=2,C=1,i=" + std::to_string(kKittyImageId) + ",c=" + std::to_string(placement.columns) +
               ",r=" + std::to_string(placement.rows) + ",X=" + std::to_string(placement.offsetX) +
               ",Y=" + std::to_string(placement.offsetY) + ",";
    }
    bytes += more ? "m=1;" : "m=0;";
    bytes += std::string_view(data).substr(at, kKittyChunk);
    bytes += "\x1b\\";
  }
  return bytes;
}

std::string KittyDeleteBytes() {
  return "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(kKittyImageId) + "\x1b\\";
}

}  // namespace talework
