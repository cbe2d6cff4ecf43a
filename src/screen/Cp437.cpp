/*
 * Converts text between code page 437 bytes and UTF-8, with one glyph table as the source for both
 * directions. Going out, runs of printable ASCII are copied whole and the other bytes are looked
 * up in the table. Coming in, UTF-8 is decoded one code point at a time and looked up in a reverse
 * map, which is built from the same table on first use, so the two directions agree. What happens
 * to a character without a glyph is decided by the two public wrappers at the end.
 */
#include "screen/Cp437.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace talework {
namespace {

// The glyph the DOS screen showed for each byte, as UTF-8. Byte 0 showed as a blank.
constexpr std::array<std::string_view, 256> kGlyphs = {
    " ",
    "\xe2\x98\xba",
    "\xe2\x98\xbb",
    "\xe2\x99\xa5",
    "\xe2\x99\xa6",
    "\xe2\x99\xa3",
    "\xe2\x99\xa0",
    "\xe2\x80\xa2",
    "\xe2\x97\x98",
    "\xe2\x97\x8b",
    "\xe2\x97\x99",
    "\xe2\x99\x82",
    "\xe2\x99\x80",
    "\xe2\x99\xaa",
    "\xe2\x99\xab",
    "\xe2\x98\xbc",
    "\xe2\x96\xba",
    "\xe2\x97\x84",
    "\xe2\x86\x95",
    "\xe2\x80\xbc",
    "\xc2\xb6",
    "\xc2\xa7",
    "\xe2\x96\xac",
    "\xe2\x86\xa8",
    "\xe2\x86\x91",
    "\xe2\x86\x93",
    "\xe2\x86\x92",
    "\xe2\x86\x90",
    "\xe2\x88\x9f",
    "\xe2\x86\x94",
    "\xe2\x96\xb2",
    "\xe2\x96\xbc",
    " ",
    "!",
    "\x22",
    "#",
    "$",
    "%",
    "&",
    "'",
    "(",
    ")",
    "*",
    "+",
    ",",
    "-",
    ".",
    "/",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    ":",
    ";",
    "<",
    "=",
    ">",
    "?",
    "@",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "[",
    "\x5c",
    "]",
    "^",
    "_",
    "`",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "{",
    "|",
    "}",
    "~",
    "\xe2\x8c\x82",
    "\xc3\x87",
    "\xc3\xbc",
    "\xc3\xa9",
    "\xc3\xa2",
    "\xc3\xa4",
    "\xc3\xa0",
    "\xc3\xa5",
    "\xc3\xa7",
    "\xc3\xaa",
    "\xc3\xab",
    "\xc3\xa8",
    "\xc3\xaf",
    "\xc3\xae",
    "\xc3\xac",
    "\xc3\x84",
    "\xc3\x85",
    "\xc3\x89",
    "\xc3\xa6",
    "\xc3\x86",
    "\xc3\xb4",
    "\xc3\xb6",
    "\xc3\xb2",
    "\xc3\xbb",
    "\xc3\xb9",
    "\xc3\xbf",
    "\xc3\x96",
    "\xc3\x9c",
    "\xc2\xa2",
    "\xc2\xa3",
    "\xc2\xa5",
    "\xe2\x82\xa7",
    "\xc6\x92",
    "\xc3\xa1",
    "\xc3\xad",
    "\xc3\xb3",
    "\xc3\xba",
    "\xc3\xb1",
    "\xc3\x91",
    "\xc2\xaa",
    "\xc2\xba",
    "\xc2\xbf",
    "\xe2\x8c\x90",
    "\xc2\xac",
    "\xc2\xbd",
    "\xc2\xbc",
    "\xc2\xa1",
    "\xc2\xab",
    "\xc2\xbb",
    "\xe2\x96\x91",
    "\xe2\x96\x92",
    "\xe2\x96\x93",
    "\xe2\x94\x82",
    "\xe2\x94\xa4",
    "\xe2\x95\xa1",
    "\xe2\x95\xa2",
    "\xe2\x95\x96",
    "\xe2\x95\x95",
    "\xe2\x95\xa3",
    "\xe2\x95\x91",
    "\xe2\x95\x97",
    "\xe2\x95\x9d",
    "\xe2\x95\x9c",
    "\xe2\x95\x9b",
    "\xe2\x94\x90",
    "\xe2\x94\x94",
    "\xe2\x94\xb4",
    "\xe2\x94\xac",
    "\xe2\x94\x9c",
    "\xe2\x94\x80",
    "\xe2\x94\xbc",
    "\xe2\x95\x9e",
    "\xe2\x95\x9f",
    "\xe2\x95\x9a",
    "\xe2\x95\x94",
    "\xe2\x95\xa9",
    "\xe2\x95\xa6",
    "\xe2\x95\xa0",
    "\xe2\x95\x90",
    "\xe2\x95\xac",
    "\xe2\x95\xa7",
    "\xe2\x95\xa8",
    "\xe2\x95\xa4",
    "\xe2\x95\xa5",
    "\xe2\x95\x99",
    "\xe2\x95\x98",
    "\xe2\x95\x92",
    "\xe2\x95\x93",
    "\xe2\x95\xab",
    "\xe2\x95\xaa",
    "\xe2\x94\x98",
    "\xe2\x94\x8c",
    "\xe2\x96\x88",
    "\xe2\x96\x84",
    "\xe2\x96\x8c",
    "\xe2\x96\x90",
    "\xe2\x96\x80",
    "\xce\xb1",
    "\xc3\x9f",
    "\xce\x93",
    "\xcf\x80",
    "\xce\xa3",
    "\xcf\x83",
    "\xc2\xb5",
    "\xcf\x84",
    "\xce\xa6",
    "\xce\x98",
    "\xce\xa9",
    "\xce\xb4",
    "\xe2\x88\x9e",
    "\xcf\x86",
    "\xce\xb5",
    "\xe2\x88\xa9",
    "\xe2\x89\xa1",
    "\xc2\xb1",
    "\xe2\x89\xa5",
    "\xe2\x89\xa4",
    "\xe2\x8c\xa0",
    "\xe2\x8c\xa1",
    "\xc3\xb7",
    "\xe2\x89\x88",
    "\xc2\xb0",
    "\xe2\x88\x99",
    "\xc2\xb7",
    "\xe2\x88\x9a",
    "\xe2\x81\xbf",
    "\xc2\xb2",
    "\xe2\x96\xa0",
    "\xc2\xa0",
};

}  // namespace

// No bounds check is needed, since a byte cannot exceed the table's 256 entries. The view refers
// to a string literal, so it stays valid for the whole run.
std::string_view Cp437Glyph(std::uint8_t byte) {
  return kGlyphs[byte];
}

namespace {

// How many bytes from the start of `bytes` are printable ASCII (0x20 to 0x7E), looked at
// eight at a time: a row of text is nearly always all of them.
std::size_t PrintableAsciiRun(std::string_view bytes) {
  // Multiplying by kOnes repeats a small value in all eight bytes: kOnes * 0x20 is
  // 0x2020202020202020.
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::size_t run = 0;
  while (run + 8 <= bytes.size()) {
    std::uint64_t word = 0;
    // Copying with memcpy allows a start at any alignment. The byte order of the machine does not
    // matter, because the tests below ask whether some byte fails, not which one.
    std::memcpy(&word, bytes.data() + run, sizeof word);
    // A high bit in `below` marks a byte under 0x20, one in `aboveOrHigh` a byte of 0x7F or
    // more (high bit set, or reaching 0x80 when 1 is added to a byte of 0x7F).
    const std::uint64_t below = (word - kOnes * 0x20) & ~word & kHighBits;
    // A borrow or carry can mark a neighbouring byte wrongly, but it starts at a byte that is
    // itself out of range, so the test of the whole word stays exact.
    const std::uint64_t aboveOrHigh = (word | (word + kOnes)) & kHighBits;
    // The failing byte may lie anywhere in these eight, so the loop below walks them singly to
    // find where the run ends; it also handles a tail shorter than eight.
    if ((below | aboveOrHigh) != 0) break;
    run += 8;
  }
  while (run < bytes.size() && bytes[run] >= 0x20 && bytes[run] < 0x7F) ++run;
  return run;
}

}  // namespace

// Alternates between an ASCII run, which may be empty, and one byte from the glyph table, so every
// round consumes input. The bytes "A", 0, "B" give "A", then the blank shown for 0, then "B".
// `bytes` must not refer into `text`, whose storage can move as it grows.
void AppendCp437AsUtf8(std::string_view bytes, std::string& text) {
  while (!bytes.empty()) {
    // Printable ASCII is its own glyph: copy such runs whole.
    const std::size_t ascii = PrintableAsciiRun(bytes);
    text.append(bytes.substr(0, ascii));
    bytes.remove_prefix(ascii);
    if (bytes.empty()) break;
    text += Cp437Glyph(static_cast<std::uint8_t>(bytes.front()));
    bytes.remove_prefix(1);
  }
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string text;
  // A lower bound: a glyph takes at least one byte of UTF-8, and those outside ASCII take two or
  // three.
  text.reserve(bytes.size());
  AppendCp437AsUtf8(bytes, text);
  return text;
}

namespace {

// The reverse of kGlyphs, filled by the first call. The map is never deleted, so the reference
// stays valid even while other static objects are destroyed at exit.
const std::unordered_map<char32_t, std::uint8_t>& CodePointToCp437() {
  static const auto* const table = [] {
    auto* map = new std::unordered_map<char32_t, std::uint8_t>();  // lives for the run
    // Counting down lets the lowest byte win if a glyph occurs twice. Byte 0 is left out because
    // it shares the blank with byte 32 and, coming last, would take over its entry.
    for (int byte = 255; byte >= 1; --byte) {
      const std::string_view glyph = kGlyphs[static_cast<std::size_t>(byte)];
      std::size_t pos = 0;
      const char32_t cp = DecodeUtf8(glyph, pos);
      (*map)[cp] = static_cast<std::uint8_t>(byte);
    }
    return map;
  }();
  return *table;
}

}  // namespace

// The caller must ensure `pos` is below text.size(), since the lead byte is read unchecked. The
// lead byte gives the sequence's length and top bits, and each following byte adds six more: E2 82
// AC gives 2, then 0x82, then 0x20AC.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    // A stray continuation byte or an impossible lead is skipped alone, so decoding resumes at the
    // next byte.
    ++pos;
    return kInvalidCodePoint;
  }
  // The last byte of the sequence would lie past the end, so the rest of the text is consumed as a
  // single invalid code point.
  if (pos + static_cast<std::size_t>(extra) >= text.size()) {
    pos = text.size();
    return kInvalidCodePoint;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(pos + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      // Stops on the offending byte without consuming it, as it may begin a character of its own:
      // C3 41 gives kInvalidCodePoint and then "A".
      pos += static_cast<std::size_t>(i);
      return kInvalidCodePoint;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// The number of bytes follows from the size of the code point, with the top bits in the lead byte
// and six in each following one: 0xE9 becomes C3 A9. Zero gives a string holding one zero byte,
// not an empty one.
std::string EncodeUtf8(char32_t c) {
  if (c > 0x10FFFF) c = kInvalidCodePoint;
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

namespace {

// UTF-8 to code page 437; a character without a DOS glyph becomes `missing`, or nothing
// when `missing` is 0.
std::string ToCp437(std::string_view text, char missing) {
  std::string bytes;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = DecodeUtf8(text, pos);
    // ASCII is settled before the table is fetched, so plain input never causes the map to be
    // built.
    if (cp < 0x80) {
      // Control characters a terminal may pass (a tab) are typed as blanks.
      bytes.push_back(cp < 0x20 || cp == 0x7F ? ' ' : static_cast<char>(cp));
      continue;
    }
    const auto& table = CodePointToCp437();
    const auto found = table.find(cp);
    // Malformed input ends up here too: DecodeUtf8 returns kInvalidCodePoint, which has no entry
    // in the table, so it is treated like a character without a glyph.
    if (found != table.end()) {
      bytes.push_back(static_cast<char>(found->second));
    } else if (missing != 0) {
      bytes.push_back(missing);
    }
  }
  return bytes;
}

}  // namespace

// Yields one byte for each decoded code point, so a malformed sequence also shows up as "?".
std::string Utf8ToCp437(std::string_view text) {
  return ToCp437(text, '?');
}

// The result can be empty although `text` is not, when nothing in it has a glyph.
std::string TypedUtf8ToCp437(std::string_view text) {
  return ToCp437(text, 0);
}

}  // namespace talework
