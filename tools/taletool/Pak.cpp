#include "taletool/Pak.h"

#include <algorithm>
#include <cstdio>

namespace talework::tool {
namespace {

constexpr int kBytesPerLine = 80;
constexpr int kMaxRun = 128;

// Reads a little-endian word; one that would run past the end counts as 0, so callers need no
// bounds check of their own.
int Word(const Bytes& bytes, std::size_t at) {
  return at + 1 < bytes.size() ? bytes[at] | (bytes[at + 1] << 8) : 0;
}

void PutWord(Bytes& bytes, int value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 255));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 255));
}

// The engine's put step: rows of W video bytes 80 apart, the even bank up to E, then the
// odd bank from S + 8192; a doubling picture draws two video bytes per data byte.
class VideoWriter {
 public:
  VideoWriter(const PakHeader& h, Decoded& out)
      : out_(out),
        doubling_(h.doubling != 0),
        start_(h.start),
        limit_(h.limit),
        width_(h.width),
        pos_(h.start - 1),
        left_(h.width) {}

  void Put(std::uint8_t b) {
    if (full_) {
      ++out_.bytesDropped;
      return;
    }
    ++pos_;
    // The row is used up: skip to the same column 80 bytes further on. With S 0, W 4 and E 160,
    // the fifth byte finds pos_ at 4 and moves it to 80; the ninth reaches 160, which is the
    // limit, and goes to 8192 instead.
    if (left_ <= 0) {
      pos_ += kBytesPerLine - width_;
      left_ = width_;
      // The limit is compared at a row change and not before the first row, so each bank gets at
      // least one row even when E is not above S. PictureRect counts rows the same way.
      const int bound = pos_ > static_cast<int>(kOddBank) ? limit_ + static_cast<int>(kOddBank) : limit_;
      if (pos_ >= bound) {
        // The odd bank is finished too, so the picture is full. The byte that discovers this is
        // not drawn and counts as dropped, as do those after it.
        if (odd_) {
          full_ = true;
          ++out_.bytesDropped;
          return;
        }
        odd_ = true;
        pos_ = start_ + static_cast<int>(kOddBank);
      }
    }
    ++out_.bytesDrawn;
    if (!doubling_) {
      Write(pos_, b);
      left_ -= 1;
      return;
    }
    // Four pixels a b c d become a a b b in the first byte and c c d d in the second. For 0x1B,
    // pixels 0 1 2 3, the results are 0x05 and 0xAF.
    Write(pos_, static_cast<std::uint8_t>((b & 192) | ((b >> 2) & 60) | ((b >> 4) & 3)));
    Write(pos_ + 1, static_cast<std::uint8_t>((b & 3) | ((b << 2) & 60) | ((b << 4) & 192)));
    // Two video bytes are used up per data byte, so left_ meets zero exactly when the width is
    // even, a condition PictureRect checks for doubling pictures.
    pos_ += 1;
    left_ -= 2;
  }

 private:
  void Write(int at, std::uint8_t b) {
    // S, E and W come straight from the file and can point anywhere, so positions outside the
    // model are skipped. Put has already counted such a byte as drawn.
    if (at >= 0 && static_cast<std::size_t>(at) < kVideoBytes) out_.video[static_cast<std::size_t>(at)] = b;
  }

  Decoded& out_;
  bool doubling_;
  int start_, limit_, width_;
  int pos_;
  int left_;
  bool odd_ = false;
  bool full_ = false;
};

}  // namespace

// Only the low four bits of the background and the lowest bit of the palette count: value 3 with
// palette 1 gives 2 * 3 + 1 = 7.
int PixelColour(int value, int background, int palette) {
  if (value == 0) return background & 15;
  return 2 * value + (palette & 1);
}

PakRead ReadPak(const Bytes& bytes) {
  PakRead read;
  PakFile& f = read.file;
  // The 7 bytes of marker and load header plus the 16 of the block header must be there; the
  // fixed-position reads below rely on it.
  if (bytes.size() < 7 + kBlockHeaderBytes) {
    read.error = "the file has " + std::to_string(bytes.size()) +
                 " bytes, too few for the load header and the block header (23)";
    return read;
  }
  if (bytes[0] != kPakMarker) {
    read.error = "no picture file: the first byte is " + std::to_string(bytes[0]) + ", not 253";
    return read;
  }
  PakHeader& h = f.header;
  h.segment = Word(bytes, 1);
  h.offset = Word(bytes, 3);
  h.n = Word(bytes, 5);
  if (static_cast<std::size_t>(h.n) > kPictureBufferBytes) {
    read.error =
        "the block has " + std::to_string(h.n) + " bytes, more than the picture buffer holds (10002)";
    return read;
  }
  f.fileBytes = bytes.size();
  // The buffer gets its full size whatever N is. Header fields beyond a short block therefore read
  // as zero, and DecodePak can index anywhere below kPictureBufferBytes.
  f.buffer.assign(kPictureBufferBytes, 0);
  // Copies whichever is smaller, what the file holds or what N promises. Both mismatches are
  // reported as warnings and the picture is still read.
  const std::size_t available = std::min(bytes.size() - 7, static_cast<std::size_t>(h.n));
  std::copy(bytes.begin() + 7, bytes.begin() + 7 + static_cast<long>(available), f.buffer.begin());
  if (available < static_cast<std::size_t>(h.n)) {
    f.warnings.push_back("the file ends " + std::to_string(h.n - static_cast<int>(available)) +
                         " bytes before the N bytes its header promises");
  }
  if (bytes.size() > 7 + static_cast<std::size_t>(h.n)) {
    f.warnings.push_back(std::to_string(bytes.size() - 7 - static_cast<std::size_t>(h.n)) +
                         " bytes follow the block and are not read");
  }
  h.length = Word(f.buffer, 0);
  h.background = f.buffer[2];
  h.palette = f.buffer[4];
  h.doubling = Word(f.buffer, 6);
  h.start = Word(f.buffer, 8);
  h.limit = Word(f.buffer, 10);
  h.width = Word(f.buffer, 12);
  // Only a warning, although DecodePak takes the end of the runs from L and not from N.
  if (h.length != h.n + 7) {
    f.warnings.push_back("L is " + std::to_string(h.length) + ", not N + 7 = " + std::to_string(h.n + 7));
  }
  return read;
}

// Expects a buffer of kPictureBufferBytes, as ReadPak makes it, since the run header is read
// without a check. Run data goes through `at`, which supplies zeros when a run near the end
// reaches beyond the buffer.
Decoded DecodePak(const PakFile& file) {
  Decoded decoded;
  VideoWriter writer(file.header, decoded);
  const Bytes& b = file.buffer;
  const auto at = [&b](std::size_t p) { return p < b.size() ? b[p] : std::uint8_t{0}; };
  // L counts the 7 bytes before the block, so the block ends before offset L - 7, and a run needs
  // two bytes at least: its header may stand at L - 9 at the latest. With a single two-byte run L
  // is 25, so offset 16 is accepted and 18 ends the loop.
  for (std::size_t p = kBlockHeaderBytes;
       static_cast<long>(p) <= file.header.length - 9 && p < kPictureBufferBytes;) {
    const int h = b[p];
    ++decoded.runs;
    // Header 2 takes the three bytes after it and moves on by 4; header 130 draws the one byte
    // after it three times and moves on by 2.
    if (h < 128) {
      for (int i = 1; i <= h + 1; ++i) writer.Put(at(p + static_cast<std::size_t>(i)));
      p += static_cast<std::size_t>(h) + 2;
    } else {
      for (int i = 0; i < h - 127; ++i) writer.Put(at(p + 1));
      p += 2;
    }
  }
  return decoded;
}

// Fills in the place and size even when it returns false, and leaves the pixels alone. S 85 and E
// 245 give x 20, y 2 and (160 + 79) / 80 = 2 rows per bank, so a height of 4.
bool PictureRect(const PakHeader& h, Picture& rect) {
  const int rows = h.limit > h.start ? (h.limit - h.start + kBytesPerLine - 1) / kBytesPerLine : 1;
  rect.x = (h.start % kBytesPerLine) * 4;
  rect.y = (h.start / kBytesPerLine) * 2;
  rect.width = h.width * 4;
  rect.height = rows * 2;
  return h.width >= 1 && h.start % kBytesPerLine + h.width <= kBytesPerLine &&
         rect.y + rect.height <= kScreenHeight && (h.doubling == 0 || h.width % 2 == 0);
}

void ReadVideo(const Decoded& decoded, Picture& rect) {
  rect.pixels.assign(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height), 0);
  for (int y = 0; y < rect.height; ++y) {
    const int line = rect.y + y;
    const std::size_t row = (line % 2 ? kOddBank : 0) + static_cast<std::size_t>(line / 2 * kBytesPerLine);
    for (int x = 0; x < rect.width; ++x) {
      const int px = rect.x + x;
      const std::size_t at = row + static_cast<std::size_t>(px / 4);
      const int value = at < kVideoBytes ? (decoded.video[at] >> (6 - 2 * (px % 4))) & 3 : 0;
      const int index = y * rect.width + x;
      rect.pixels[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
    }
  }
}

Bytes EncodeRuns(const Bytes& data) {
  // cost[i]: fewest bytes for data[i..]; choice[i]: the run taken there (negative: repeat).
  // One pass from the end finds them: cost never grows with i (a suffix costs no more than
  // the one a byte longer), so of the repeats at i the longest is the cheapest, and the
  // cheapest literal run ends at the j of the next 128 with the smallest j + cost[j], which a
  // queue keeps as i falls. On a tie a literal run wins over a repeat, and a shorter literal
  // run over a longer one.
  const std::size_t n = data.size();
  std::vector<std::size_t> cost(n + 1, 0);
  std::vector<int> choice(n + 1, 0);
  const auto reach = [&cost](std::size_t j) { return j + cost[j]; };
  // Ends of literal runs from i, the furthest at the front, each nearer one of smaller reach.
  std::vector<std::size_t> queue(n + 1);
  std::size_t front = 0;
  std::size_t back = 0;
  std::size_t same = 0;  // bytes from i on equal to data[i], at most a run's 128
  for (std::size_t i = n; i-- > 0;) {
    // Extends the count from the byte to the right, or restarts it at 1 when the two differ.
    same = i + 1 < n && data[i + 1] == data[i] ? std::min<std::size_t>(same + 1, kMaxRun) : 1;
    while (back > front && reach(queue[back - 1]) >= reach(i + 1)) --back;
    queue[back++] = i + 1;
    // One step is enough: i falls by one each time, so at most one end drops out of reach. The end
    // just added is near enough, so the queue cannot run empty.
    if (queue[front] > i + kMaxRun) ++front;
    const std::size_t literal = queue[front] - i;
    cost[i] = 1 + literal + cost[i + literal];
    choice[i] = static_cast<int>(literal);
    // For A A A B the literal run costs 5 bytes, while a repeat of three plus the 2 bytes for B
    // costs 4, so the repeat wins and the stream is 130 A 0 B. A repeat of one cannot win, since a
    // literal of one costs the same.
    if (2 + cost[i + same] < cost[i]) {
      cost[i] = 2 + cost[i + same];
      choice[i] = -static_cast<int>(same);
    }
  }
  Bytes runs;
  for (std::size_t i = 0; i < n;) {
    if (choice[i] < 0) {
      const auto k = static_cast<std::size_t>(-choice[i]);
      // A repeat is at most 128 long, so its header stays within 255; the longest literal run
      // gives header 127.
      runs.push_back(static_cast<std::uint8_t>(127 + k));
      runs.push_back(data[i]);
      i += k;
    } else {
      const auto k = static_cast<std::size_t>(choice[i]);
      runs.push_back(static_cast<std::uint8_t>(k - 1));
      runs.insert(runs.end(), data.begin() + static_cast<long>(i), data.begin() + static_cast<long>(i + k));
      i += k;
    }
  }
  return runs;
}

namespace {

// Why `p` cannot be a picture file's rectangle, or nothing: a width in whole data bytes, an
// even height, on the screen at a byte's place and an even row.
std::string PlacementError(const Picture& p, bool doubled) {
  const int unit = doubled ? 8 : 4;
  if (p.width < unit || p.width % unit != 0 || p.height < 2 || p.height % 2 != 0) {
    return "the picture is " + std::to_string(p.width) + " x " + std::to_string(p.height) +
           " pixels: the width must be a multiple of " + std::to_string(unit) +
           (doubled ? " (with --double)" : "") + " and the height a multiple of 2";
  }
  if (p.x % 4 != 0 || p.y % 2 != 0 || p.x < 0 || p.y < 0 || p.x + p.width > kScreenWidth ||
      p.y + p.height > kScreenHeight) {
    return "the picture cannot stand at " + std::to_string(p.x) + "," + std::to_string(p.y) +
           ": X must be a multiple of 4, Y even, and the picture must fit the 320 x 200 screen";
  }
  return {};
}

// The data bytes of the run stream: four pixels a byte, the even rows first, then the odd
// ones; a doubled picture gives every other pixel, which must equal the one beside it.
// An error text instead when a doubled picture's pixels differ.
std::string PackPixels(const Picture& p, bool doubled, Bytes& data) {
  const auto pixel = [&p](int x, int y) {
    const int index = y * p.width + x;
    return p.pixels[static_cast<std::size_t>(index)];
  };
  const int step = doubled ? 2 : 1;
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = pass; y < p.height; y += 2) {
      for (int x = 0; x < p.width; x += 4 * step) {
        int b = 0;
        for (int i = 0; i < 4; ++i) {
          const int px = x + i * step;
          if (doubled && pixel(px, y) != pixel(px + 1, y)) {
            return "with --double every pixel must be doubled in width, but pixels " + std::to_string(px) +
                   " and " + std::to_string(px + 1) + " of row " + std::to_string(y) + " differ";
          }
          b = (b << 2) | (pixel(px, y) & 3);
        }
        data.push_back(static_cast<std::uint8_t>(b));
      }
    }
  }
  return {};
}

// The load header and the block of a picture at `p` with the run stream `runs`.
Bytes PakBytes(const Picture& p, int background, int palette, bool doubled, const Bytes& runs) {
  const int n = kBlockHeaderBytes + static_cast<int>(runs.size());
  const int start = p.y / 2 * kBytesPerLine + p.x / 4;
  Bytes out;
  out.push_back(kPakMarker);
  PutWord(out, 0);  // segment and offset of the load header: not used
  PutWord(out, 0);
  PutWord(out, n);
  PutWord(out, n + 7);
  out.push_back(static_cast<std::uint8_t>(background));
  out.push_back(0);
  out.push_back(static_cast<std::uint8_t>(palette));
  out.push_back(0);
  PutWord(out, doubled ? 1 : 0);
  PutWord(out, start);
  PutWord(out, start + p.height / 2 * kBytesPerLine);
  PutWord(out, p.width / 4);
  PutWord(out, 0);
  out.insert(out.end(), runs.begin(), runs.end());
  return out;
}

}  // namespace

PakWrite EncodePak(const Picture& p, int background, int palette, bool doubled) {
  PakWrite result;
  result.error = PlacementError(p, doubled);
  if (!result.error.empty()) return result;
  Bytes data;
  result.error = PackPixels(p, doubled, data);
  if (!result.error.empty()) return result;
  const Bytes runs = EncodeRuns(data);
  const std::size_t n = kBlockHeaderBytes + runs.size();
  if (n > kPictureBufferBytes) {
    result.error =
        "the picture takes " + std::to_string(n) + " bytes, more than the 10002 a picture buffer holds";
    return result;
  }
  result.bytes = PakBytes(p, background, palette, doubled, runs);
  return result;
}

// Decodes the whole picture just for its counts, so these are reported even when the header places
// the rows off the screen.
std::string DescribePak(const PakFile& file) {
  const PakHeader& h = file.header;
  const Decoded decoded = DecodePak(file);
  Picture rect;
  const bool onScreen = PictureRect(h, rect);
  // Six hexadecimal digits and the terminating zero fit; masking with 15 keeps the index inside
  // the colour table.
  char colour[8] = {};
  std::snprintf(colour, sizeof colour, "%06X",
                static_cast<unsigned>(kColours[static_cast<std::size_t>(h.background & 15)]));
  std::string out;
  out += "file: " + std::to_string(file.fileBytes) + " bytes\n";
  out += "load header: marker 253, segment " + std::to_string(h.segment) + ", offset " +
         std::to_string(h.offset) + ", N " + std::to_string(h.n) + "\n";
  out += "block: L " + std::to_string(h.length) + ", background " + std::to_string(h.background) + " (" +
         colour + "), palette " + std::to_string(h.palette) + ", doubling " + std::to_string(h.doubling) +
         "\n";
  out += "rows: start S " + std::to_string(h.start) + ", limit E " + std::to_string(h.limit) + ", width W " +
         std::to_string(h.width) + " video bytes\n";
  out += onScreen ? "picture: " + std::to_string(rect.width) + " x " + std::to_string(rect.height) +
                        " pixels at " + std::to_string(rect.x) + "," + std::to_string(rect.y) + "\n"
                  : "picture: the header places its rows outside the screen\n";
  out += "runs: " + std::to_string(decoded.runs) + ", drawing " + std::to_string(decoded.bytesDrawn) +
         " data bytes";
  if (decoded.bytesDropped > 0)
    out += " (" + std::to_string(decoded.bytesDropped) + " more find the picture full)";
  out += "\n";
  for (const std::string& warning : file.warnings) out += "warning: " + warning + "\n";
  return out;
}

}  // namespace talework::tool
