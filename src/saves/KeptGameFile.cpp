/*
 * Turns a KeptGame into one string of bytes, and reads such bytes back into either the game or a
 * short reason for refusing them. KeptGameBytes lets WriteBody and its helpers fill a Writer, then
 * puts the header before the result and the checksum after it. ReadKeptGame checks header and
 * checksum first and only then hands the body to ReadBody through a Reader. The Write functions
 * and their Read counterparts go through the same fields in the same order, so a change to one
 * side needs the same change on the other. State points and the graphics screen are shrunk by
 * Packed.
 */
#include <algorithm>
#include <cstring>
#include <optional>

#include "base/Fnv1a.h"
#include "saves/KeptGame.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

constexpr std::string_view kMagic = "TWKEPT\r\n";
// Magic, version, database hash and body length: 22 bytes, with the fields at offsets 0, 8, 10 and
// 18. ReadKeptGame uses these offsets as plain numbers, so both have to change together.
constexpr std::size_t kHeaderBytes = 8 + 2 + 8 + 4;
constexpr std::size_t kChecksumBytes = 8;

// Declared ahead because the Point methods of Writer and Reader call these two before their
// definitions.
std::string Packed(std::string_view bytes);
std::optional<std::string> Unpacked(std::string_view packed, std::size_t size);

class Writer {
 public:
  // Keeps the low 8 bits only, which lets U16 pass its value unmasked: 0x1234 goes out as 0x34,
  // then 0x12.
  void U8(unsigned value) { bytes_.push_back(static_cast<char>(value & 0xFF)); }
  void U16(unsigned value) {
    U8(value);
    U8(value >> 8);
  }
  void U32(std::uint32_t value) {
    U16(value & 0xFFFF);
    U16(value >> 16);
  }
  void U64(std::uint64_t value) {
    U32(static_cast<std::uint32_t>(value));
    U32(static_cast<std::uint32_t>(value >> 32));
  }
  void Text(std::string_view text) {
    // The length has to fit its u16, so a longer text is cut at 65535 bytes and the length written
    // still matches the bytes that follow.
    const std::size_t length = std::min<std::size_t>(text.size(), 0xFFFF);
    U16(static_cast<unsigned>(length));
    bytes_.append(text.substr(0, length));
  }
  void Raw(std::string_view bytes) { bytes_.append(bytes); }
  // A point's words, little-endian, packed: most of them are 0.
  void Point(const UndoPoint& point) {
    // The point is copied as raw memory, so its member layout is part of the file format.
    // Splitting each word by hand keeps the byte order the same on any machine.
    std::array<std::uint16_t, kUndoPointWords> words{};
    std::memcpy(words.data(), &point, sizeof point);
    std::string bytes;
    for (const std::uint16_t word : words) {
      bytes.push_back(static_cast<char>(word & 0xFF));
      bytes.push_back(static_cast<char>(word >> 8));
    }
    const std::string packed = Packed(bytes);
    // The packed size varies with the content, so it goes first to tell the reader where the point
    // ends.
    U32(static_cast<std::uint32_t>(packed.size()));
    Raw(packed);
  }
  std::string& Bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Reads the body; a read past its end sets `failed` and gives 0, so a section is checked
// once at its end rather than at every value.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  unsigned U8() {
    if (at_ >= bytes_.size()) {
      failed_ = true;
      return 0;
    }
    return static_cast<unsigned char>(bytes_[at_++]);
  }
  // The low part is read first: the operands of | have no order of their own.
  unsigned U16() {
    // In one expression the compiler could call the two U8 in either order and so swap the bytes.
    const unsigned low = U8();
    return low | (U8() << 8);
  }
  std::uint32_t U32() {
    const std::uint32_t low = U16();
    return low | (static_cast<std::uint32_t>(U16()) << 16);
  }
  std::uint64_t U64() {
    const std::uint64_t low = U32();
    return low | (static_cast<std::uint64_t>(U32()) << 32);
  }
  std::string Text(std::size_t cap) {
    const std::size_t length = U16();
    // Checked before anything is taken: the text must be within the caller's cap and within the
    // bytes left. On failure the position stays where it was and the text is empty.
    if (length > cap || length > bytes_.size() - std::min(at_, bytes_.size())) {
      failed_ = true;
      return {};
    }
    std::string text(bytes_.substr(at_, length));
    at_ += length;
    return text;
  }
  UndoPoint Point() {
    const std::uint32_t length = U32();
    std::optional<std::string> bytes;
    // An oversized length leaves `bytes` empty, which is handled below like data that does not
    // unpack to exactly one point.
    if (length <= bytes_.size() - std::min(at_, bytes_.size())) {
      bytes = Unpacked(bytes_.substr(at_, length), kUndoPointWords * 2);
      at_ += length;
    }
    UndoPoint point;
    if (!bytes) {
      failed_ = true;
      return point;
    }
    std::array<std::uint16_t, kUndoPointWords> words{};
    for (std::size_t i = 0; i < kUndoPointWords; ++i)
      words[i] = static_cast<std::uint16_t>(static_cast<unsigned char>((*bytes)[2 * i]) |
                                            (static_cast<unsigned char>((*bytes)[2 * i + 1]) << 8));
    std::memcpy(static_cast<void*>(&point), words.data(), sizeof point);
    return point;
  }
  // A count read and held to `cap`.
  std::optional<std::size_t> Count(std::size_t cap) {
    // A failure from an earlier read gives nothing here too, so a caller that tests the result
    // also catches what went wrong before it.
    const std::size_t count = U16();
    if (count > cap) failed_ = true;
    if (failed_) return std::nullopt;
    return count;
  }
  bool Failed() const { return failed_; }
  // Tells ReadBody whether bytes are left over after the last section.
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

// PackBits: a byte n below 128 is followed by n + 1 bytes as they are; one above 128 by one
// byte that stands 257 - n times. A picture's runs of one colour pack well.
std::string Packed(std::string_view bytes) {
  std::string packed;
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Counts equal bytes from `at` on, up to the 128 that one code byte can express.
    std::size_t run = 1;
    while (at + run < bytes.size() && run < 128 && bytes[at + run] == bytes[at]) ++run;
    if (run >= 2) {
      // A run of 2 gives 255 and a run of 128 gives 129, so 128 itself is never written.
      packed.push_back(static_cast<char>(257 - run));
      packed.push_back(static_cast<char>(bytes[at]));
      at += run;
      continue;
    }
    // The byte at `at` differs from its neighbour or is the last one, so it belongs to the literal
    // in any case.
    std::size_t literal = 1;
    // The literal ends just before two equal bytes, which the next pass packs as a run. "AABC"
    // becomes 255 'A', then 1 'B' 'C'.
    while (at + literal < bytes.size() && literal < 128 &&
           !(at + literal + 1 < bytes.size() && bytes[at + literal] == bytes[at + literal + 1]))
      ++literal;
    packed.push_back(static_cast<char>(literal - 1));
    packed.append(bytes.substr(at, literal));
    at += literal;
  }
  return packed;
}

// Unpacks exactly `size` bytes, or nothing when the data runs short or over.
std::optional<std::string> Unpacked(std::string_view packed, std::size_t size) {
  std::string bytes;
  bytes.reserve(size);
  // A code of exactly 128 matches neither branch below and is passed over without output.
  for (std::size_t at = 0; at < packed.size();) {
    const unsigned code = static_cast<unsigned char>(packed[at++]);
    if (code < 128) {
      const std::size_t literal = code + 1;
      // Both ends are tested before the copy: the packed data must hold the literal, and the
      // output may not grow beyond `size`. A few packed bytes can therefore not swell into a huge
      // string.
      if (literal > packed.size() - at || bytes.size() + literal > size) return std::nullopt;
      bytes.append(packed.substr(at, literal));
      at += literal;
    } else if (code > 128) {
      const std::size_t run = 257 - code;
      if (at >= packed.size() || bytes.size() + run > size) return std::nullopt;
      bytes.append(run, packed[at++]);
    }
  }
  if (bytes.size() != size) return std::nullopt;
  return bytes;
}

// The graphics screen in the order of its lines on the screen, each line as it differs from
// the one above (exclusive or): a picture changes little from line to line, so what is
// packed is mostly runs of 0. Taken back by Unfiltered.
constexpr int kVideoLines = VideoBuffer::kHeight;

std::size_t LineOffset(int y) {
  return static_cast<std::size_t>((y % 2 == 0 ? 0 : VideoBuffer::kOddBank) +
                                  (y / 2) * VideoBuffer::kBytesPerLine);
}

// Expects `video` to hold kBytes; WriteScreen resizes its copy for this. Bytes in three successive
// lines of 5, 5 and 7 become 5, 0 and 2.
std::string Filtered(const std::vector<std::uint8_t>& video) {
  std::string lines(VideoBuffer::kBytes, '\0');
  for (int y = 0; y < kVideoLines; ++y) {
    for (std::size_t x = 0; x < VideoBuffer::kBytesPerLine; ++x) {
      const std::uint8_t above = y == 0 ? 0 : video[LineOffset(y - 1) + x];
      lines[static_cast<std::size_t>(y) * VideoBuffer::kBytesPerLine + x] =
          static_cast<char>(video[LineOffset(y) + x] ^ above);
    }
  }
  return lines;
}

// Has to go from the top down, since the line above must already be restored when it is used: 5, 0
// and 2 give 5, then 5 ^ 0 = 5, then 5 ^ 2 = 7. `lines` must hold kBytes, which Unpacked has made
// sure of.
std::vector<std::uint8_t> Unfiltered(std::string_view lines) {
  std::vector<std::uint8_t> video(VideoBuffer::kBytes, 0);
  for (int y = 0; y < kVideoLines; ++y) {
    for (std::size_t x = 0; x < VideoBuffer::kBytesPerLine; ++x) {
      const std::uint8_t above = y == 0 ? 0 : video[LineOffset(y - 1) + x];
      video[LineOffset(y) + x] =
          static_cast<std::uint8_t>(lines[static_cast<std::size_t>(y) * VideoBuffer::kBytesPerLine + x]) ^
          above;
    }
  }
  return video;
}

void WriteScreen(Writer& out, const KeptScreen& screen) {
  out.U8(static_cast<unsigned>(screen.grid.columns));
  out.U8(static_cast<unsigned>(screen.grid.cursorRow));
  out.U8(static_cast<unsigned>(screen.grid.cursorColumn));
  for (const GridSnapshot::RowState& row : screen.grid.rows) {
    // Bit 0 and bit 1 carry the row's two flags; ReadScreen takes them apart the same way.
    out.U8((row.counts ? 1U : 0U) | (row.shown ? 2U : 0U));
    out.Text(row.cells);
  }
  out.U8(screen.hasVideo ? 1 : 0);
  if (screen.hasVideo) {
    out.U8(static_cast<unsigned>(screen.background));
    out.U8(static_cast<unsigned>(screen.palette));
    // A copy, as the screen is const; a buffer shorter than kBytes is filled up with 0 so that
    // Filtered can index every line.
    std::vector<std::uint8_t> video = screen.video;
    video.resize(VideoBuffer::kBytes);
    const std::string packed = Packed(Filtered(video));
    out.U32(static_cast<std::uint32_t>(packed.size()));
    out.Raw(packed);
  }
  // The newest paragraphs within the caps.
  std::size_t first = screen.recent.size();
  // Walks back from the newest paragraph until the count or the byte cap is reached. The break
  // comes before --first, so the paragraph that would exceed the cap stays out: with 3000, 3000
  // and 500 bytes, oldest first, the sums are 500, 3500 and 6500, and only the last two are kept.
  // No single text can then exceed the cap ReadScreen sets for it.
  for (std::size_t bytes = 0; first > 0 && screen.recent.size() - first < kKeptParagraphs; --first) {
    const StreamParagraph& paragraph = screen.recent[first - 1];
    bytes += paragraph.text.size() + paragraph.typed.size();
    if (bytes > kKeptParagraphBytes) break;
  }
  out.U16(static_cast<unsigned>(screen.recent.size() - first));
  for (std::size_t i = first; i < screen.recent.size(); ++i) {
    const StreamParagraph& paragraph = screen.recent[i];
    out.U8((paragraph.kind == StreamParagraph::Kind::Separator ? 1U : 0U) | (paragraph.hasTyped ? 2U : 0U));
    out.U64(paragraph.number);
    out.Text(paragraph.text);
    out.Text(paragraph.typed);
  }
  out.Text(screen.open.substr(0, std::min(screen.open.size(), kKeptParagraphBytes)));
}

bool ReadScreen(Reader& in, KeptScreen& screen) {
  GridSnapshot& grid = screen.grid;
  grid.columns = static_cast<int>(in.U8());
  grid.cursorRow = static_cast<int>(in.U8());
  grid.cursorColumn = static_cast<int>(in.U8());
  // Checked before the rows, because the width is the cap for each row's text. A read past the end
  // gives 0 columns and is refused here as well.
  if (grid.columns != 40 && grid.columns != 80) return false;
  if (grid.cursorRow < 1 || grid.cursorRow > ScreenGrid::kRows || grid.cursorColumn < 1 ||
      grid.cursorColumn > grid.columns)
    return false;
  for (GridSnapshot::RowState& row : grid.rows) {
    const unsigned flags = in.U8();
    row.counts = (flags & 1U) != 0;
    row.shown = (flags & 2U) != 0;
    row.cells = in.Text(static_cast<std::size_t>(grid.columns));
  }
  screen.hasVideo = in.U8() != 0;
  if (screen.hasVideo) {
    // The masks hold the background to 0 to 15 and the palette to 0 or 1, whatever the byte says.
    screen.background = static_cast<int>(in.U8() & 15U);
    screen.palette = static_cast<int>(in.U8() & 1U);
    const std::uint32_t length = in.U32();
    // Tested before the reserve, so that a false length cannot ask for up to 4 GB of memory.
    if (length > kMaxKeptGameBytes) return false;
    std::string packed;
    packed.reserve(length);
    // Stops at the first failed read instead of filling the string with zeros up to `length`.
    for (std::uint32_t i = 0; i < length && !in.Failed(); ++i) packed.push_back(static_cast<char>(in.U8()));
    const std::optional<std::string> lines = Unpacked(packed, VideoBuffer::kBytes);
    if (!lines) return false;
    screen.video = Unfiltered(*lines);
  }
  const std::optional<std::size_t> paragraphs = in.Count(kKeptParagraphs);
  if (!paragraphs) return false;
  for (std::size_t i = 0; i < *paragraphs && !in.Failed(); ++i) {
    StreamParagraph& paragraph = screen.recent.emplace_back();
    const unsigned flags = in.U8();
    paragraph.kind = (flags & 1U) != 0 ? StreamParagraph::Kind::Separator : StreamParagraph::Kind::Text;
    paragraph.hasTyped = (flags & 2U) != 0;
    paragraph.number = in.U64();
    paragraph.text = in.Text(kKeptParagraphBytes);
    paragraph.typed = in.Text(kKeptParagraphBytes);
    // Paragraph numbers must rise strictly; an equal or lower one marks the screen as damaged.
    if (i > 0 && paragraph.number <= screen.recent[i - 1].number) return false;
  }
  screen.open = in.Text(kKeptParagraphBytes);
  return !in.Failed();
}

// The words of `to` that differ from `from`, as (word, value) pairs after their count.
void WriteChanges(Writer& out, const UndoPoint& from, const UndoPoint& to) {
  std::array<std::uint16_t, kUndoPointWords> a{};
  std::array<std::uint16_t, kUndoPointWords> b{};
  std::memcpy(a.data(), &from, sizeof from);
  std::memcpy(b.data(), &to, sizeof to);
  // Each change holds the new value itself and not a difference, so applying it needs only the
  // word's index.
  std::vector<UndoHistory::Change> changes;
  for (std::size_t i = 0; i < kUndoPointWords; ++i)
    if (a[i] != b[i]) changes.push_back({static_cast<std::uint16_t>(i), b[i]});
  out.U16(static_cast<unsigned>(changes.size()));
  for (const UndoHistory::Change& change : changes) {
    out.U16(change.word);
    out.U16(change.value);
  }
}

// `point` with the changes read applied, or false when they are out of bounds.
bool ReadChanges(Reader& in, UndoPoint& point) {
  // `point` comes in as the base the changes apply to, and must be the same one WriteChanges was
  // given as `from`.
  const std::optional<std::size_t> count = in.Count(kUndoPointWords);
  if (!count) return false;
  std::array<std::uint16_t, kUndoPointWords> words{};
  std::memcpy(words.data(), &point, sizeof point);
  for (std::size_t i = 0; i < *count; ++i) {
    const auto word = static_cast<std::uint16_t>(in.U16());
    const auto value = static_cast<std::uint16_t>(in.U16());
    // The index comes from the file and is used to write into the array, so it is tested first.
    if (word >= kUndoPointWords) return false;
    words[word] = value;
  }
  std::memcpy(static_cast<void*>(&point), words.data(), sizeof point);
  return !in.Failed();
}

// The newest point is kept as it differs from the point now (by one turn at most).
void WriteUndo(Writer& out, const UndoHistory::Compact& undo, const UndoPoint& now) {
  // A count of 0 ends the section. Otherwise ReadUndo expects the newest point and then count - 1
  // steps, so `undo.steps` has to hold exactly that many.
  out.U16(static_cast<unsigned>(undo.count));
  if (undo.count == 0) return;
  WriteChanges(out, now, undo.newest);
  for (const std::vector<UndoHistory::Change>& step : undo.steps) {
    out.U16(static_cast<unsigned>(step.size()));
    for (const UndoHistory::Change& change : step) {
      out.U16(change.word);
      out.U16(change.value);
    }
  }
}

bool ReadUndo(Reader& in, UndoHistory::Compact& undo, const UndoPoint& now) {
  const std::optional<std::size_t> count = in.Count(UndoHistory::kCapacity);
  if (!count) return false;
  undo.count = *count;
  if (undo.count == 0) return true;
  // The base must be the point now, as in WriteUndo; this is why ReadBody reads `kept.now` long
  // before the history.
  undo.newest = now;
  if (!ReadChanges(in, undo.newest)) return false;
  std::size_t changes = 0;
  for (std::size_t i = 1; i < undo.count && !in.Failed(); ++i) {
    const std::optional<std::size_t> length = in.Count(kUndoPointWords);
    // The sum over all steps is capped as well as each step, since many steps of allowed length
    // could together exceed what the history holds.
    if (!length || (changes += *length) > UndoHistory::kChangeCapacity) return false;
    std::vector<UndoHistory::Change>& step = undo.steps.emplace_back();
    for (std::size_t c = 0; c < *length; ++c) {
      const auto word = static_cast<std::uint16_t>(in.U16());
      const auto value = static_cast<std::uint16_t>(in.U16());
      // Checked here although the step is only stored, so that no change with an index outside a
      // point gets into the history.
      if (word >= kUndoPointWords) return false;
      step.push_back({word, value});
    }
  }
  return !in.Failed();
}

// Names, typed lines and paragraphs are cut to the caps the reader enforces; without that, a long
// one would produce a file that ReadBody refuses.
void WriteBody(Writer& out, const KeptGame& kept) {
  // Comes first so that a reader whose state point has another size can tell before it tries to
  // unpack the point.
  out.U16(kUndoPointWords);
  out.Point(kept.now);
  out.U16(static_cast<unsigned>(kept.columns));
  out.U8(kept.graphics ? 1 : 0);
  out.U8(static_cast<unsigned>(kept.debugLevel));
  out.Text(kept.saveFileName.substr(0, std::min(kept.saveFileName.size(), kMaxKeptName)));
  out.U8(kept.printerEcho ? 1 : 0);
  out.Text(kept.lastPictureName.substr(0, std::min(kept.lastPictureName.size(), kMaxKeptName)));
  out.U16(static_cast<unsigned>(kept.storeCount));
  // The number of words actually present is written, not storeFill; ReadBody sets storeFill from
  // it.
  out.U16(static_cast<unsigned>(kept.storeWords.size()));
  for (const int start : kept.storeStart) out.U16(static_cast<unsigned>(start));
  for (const std::uint16_t word : kept.storeWords) out.U16(word);
  out.U64(kept.randomSeed);
  out.U64(kept.randomDraws);
  WriteScreen(out, kept.screen);
  out.U32(kept.linesTyped);
  const std::size_t lines = std::min(kept.typedLines.size(), kKeptTypedLines);
  out.U16(static_cast<unsigned>(lines));
  // Starts so that the newest lines remain, in their order: of 70 typed lines, those from index 6
  // on are written. linesTyped above is not reduced by this.
  for (std::size_t i = kept.typedLines.size() - lines; i < kept.typedLines.size(); ++i)
    out.Text(kept.typedLines[i].substr(0, std::min<std::size_t>(kept.typedLines[i].size(), 255)));
  WriteUndo(out, kept.undo, kept.now);
}

// What is wrong with the body, or nothing.
std::optional<std::string> ReadBody(Reader& in, KeptGame& kept) {
  // The first reason found is returned, and `kept` may then be partly filled; ReadKeptGame drops
  // it in that case.
  if (in.U16() != kUndoPointWords) return "it was made by another talework";
  kept.now = in.Point();
  if (in.Failed()) return "its state is damaged";
  kept.columns = static_cast<int>(in.U16());
  kept.graphics = in.U8() != 0;
  kept.debugLevel = static_cast<int>(in.U8());
  kept.saveFileName = in.Text(kMaxKeptName);
  kept.printerEcho = in.U8() != 0;
  kept.lastPictureName = in.Text(kMaxKeptName);
  kept.storeCount = static_cast<int>(in.U16());
  const std::size_t storeWords = in.U16();
  for (int& start : kept.storeStart) start = static_cast<int>(in.U16());
  // These values are read unchecked up to here and tested together. The word count must pass
  // before the loop below uses it, and each start has to lie inside the store.
  const bool storeFits = kept.storeCount <= kPictureStoreEntries &&
                         storeWords <= static_cast<std::size_t>(kPictureStoreWords) &&
                         std::all_of(kept.storeStart.begin(), kept.storeStart.end(),
                                     [](int start) { return start < kPictureStoreWords; });
  const bool modeFits =
      (kept.columns == 40 || kept.columns == 80) && (kept.debugLevel == 0 || kept.debugLevel == 2);
  if (in.Failed() || !storeFits || !modeFits) return "it holds values no game can have";
  kept.storeFill = static_cast<int>(storeWords);
  for (std::size_t i = 0; i < storeWords; ++i)
    kept.storeWords.push_back(static_cast<std::uint16_t>(in.U16()));
  kept.randomSeed = in.U64();
  kept.randomDraws = in.U64();
  // Also catches a failure in the two random values above, because the Reader stays failed once a
  // read has gone past the end.
  if (!ReadScreen(in, kept.screen)) return "its screen is damaged";
  kept.linesTyped = in.U32();
  const std::optional<std::size_t> lines = in.Count(kKeptTypedLines);
  for (std::size_t i = 0; lines && i < *lines && !in.Failed(); ++i) kept.typedLines.push_back(in.Text(255));
  if (!lines || in.Failed()) return "its typed lines are damaged";
  if (!ReadUndo(in, kept.undo, kept.now)) return "its undo history is damaged";
  // The body's length and checksum can be right while its sections end early, so leftover bytes
  // are refused separately.
  if (!in.AtEnd()) return "it holds more than a kept game";
  return std::nullopt;
}

// Goes from the last byte to the first, so the first ends up lowest: 0x34 0x12 gives 0x1234. Takes
// at most 8 bytes without losing any.
std::uint64_t LittleEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = bytes.size(); i > 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[i - 1]);
  return value;
}

}  // namespace

std::string KeptGameBytes(const KeptGame& kept) {
  // The body gets a Writer of its own because its length stands before it in the file.
  Writer body;
  WriteBody(body, kept);
  Writer file;
  file.Raw(kMagic);
  file.U16(kKeptGameVersion);
  file.U64(kept.databaseHash);
  file.U32(static_cast<std::uint32_t>(body.Bytes().size()));
  file.Raw(body.Bytes());
  // The checksum is computed before U64 appends it, so it covers header and body but not itself.
  file.U64(Fnv1a64(file.Bytes()));
  // Bytes() returns a reference, so without the move the whole string would be copied out of the
  // Writer.
  return std::move(file.Bytes());
}

KeptGameRead ReadKeptGame(std::string_view bytes, std::uint64_t databaseHash) {
  // The checks run from the outside in, and their order decides which reason the player reads.
  if (bytes.size() > kMaxKeptGameBytes) return std::string("it is larger than a kept game can be");
  // Only as many bytes as the file has are compared: a file of just "TWK", or an empty one, passes
  // here and is reported as cut short below.
  if (bytes.substr(0, std::min(bytes.size(), kMagic.size())) !=
      kMagic.substr(0, std::min(bytes.size(), kMagic.size())))
    return std::string("it is no kept game");
  if (bytes.size() < kHeaderBytes + kChecksumBytes) return std::string("it was cut short");
  // Tested before length and checksum, since a later version may arrange the rest differently and
  // would otherwise be called damaged.
  const std::uint64_t version = LittleEndian(bytes.substr(8, 2));
  if (version > kKeptGameVersion) return std::string("it was made by a later talework");
  if (version != kKeptGameVersion) return std::string("it was made by another talework");
  const std::uint64_t length = LittleEndian(bytes.substr(18, 4));
  // The subtraction cannot wrap, as the size was checked above to be at least 30. A file of 130
  // bytes must state a body of exactly 100.
  if (length > bytes.size() - kHeaderBytes - kChecksumBytes) return std::string("it was cut short");
  if (length < bytes.size() - kHeaderBytes - kChecksumBytes)
    return std::string("it holds more than a kept game");
  const std::size_t end = kHeaderBytes + static_cast<std::size_t>(length);
  if (Fnv1a64(bytes.substr(0, end)) != LittleEndian(bytes.substr(end, kChecksumBytes)))
    return std::string("it is damaged (its checksum does not match)");
  // Compared after the checksum, so a damaged hash field is reported as damage and not as another
  // database.
  if (LittleEndian(bytes.substr(10, 8)) != databaseHash) return std::string("it belongs to another database");
  KeptGame kept;
  kept.databaseHash = databaseHash;
  Reader in(bytes.substr(kHeaderBytes, static_cast<std::size_t>(length)));
  // The reason is moved into the string alternative of KeptGameRead; the game is returned only
  // when ReadBody found nothing wrong.
  if (std::optional<std::string> why = ReadBody(in, kept)) return std::move(*why);
  return kept;
}

}  // namespace talework
