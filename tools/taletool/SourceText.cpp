/*
 * Converts between the bytes of code page 437 and the UTF-8 of source files. SourceGlyphs and
 * QuotedText turn bytes into source text, ToCodePage turns a source line back into bytes or
 * reports the first character that cannot be converted, and CommentText escapes what has no place
 * in a comment. IsPlain settles which bytes stand for themselves; GlyphBytes, the reverse table,
 * is built with the same test, so both directions agree on them.
 */
#include "taletool/SourceText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>

#include "base/MessageText.h"
#include "screen/Cp437.h"

namespace talework::tool {
namespace {

// Bytes shown as themselves in source: byte 0 (which has no glyph of its own), the tab
// and printable ASCII. Control bytes and 127 to 255 are shown as their glyphs.
bool IsPlain(unsigned char byte) {
  return byte == 0 || byte == '\t' || (byte >= 0x20 && byte < 0x7F);
}

// Built once, on the first call. Should two bytes share a glyph, emplace keeps the lower one.
const std::unordered_map<char32_t, char>& GlyphBytes() {
  static const auto table = [] {
    std::unordered_map<char32_t, char> map;
    for (int byte = 1; byte < 256; ++byte) {
      if (IsPlain(static_cast<unsigned char>(byte))) continue;
      const std::string_view glyph = Cp437Glyph(static_cast<std::uint8_t>(byte));
      std::size_t pos = 0;
      map.emplace(DecodeUtf8(glyph, pos), static_cast<char>(byte));
    }
    return map;
  }();
  return table;
}

std::string CodePointName(char32_t c) {
  char name[16] = {};
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

}  // namespace

std::string SourceGlyphs(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsPlain(byte)) {
      text += c;
    } else {
      text += Cp437Glyph(byte);
    }
  }
  return text;
}

std::string QuotedText(std::string_view bytes) {
  std::string text = "\"";
  // The glyphs are put in first and quotes doubled after, so a"b becomes "a""b". Going char by
  // char cannot split a glyph wrongly, as no byte of a multi-byte UTF-8 sequence equals a quote.
  for (char c : SourceGlyphs(bytes)) text += c == '"' ? std::string("\"\"") : std::string(1, c);
  return text + "\"";
}

std::string CommentText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  const auto escape = [&text](char c) {
    char hex[8] = {};
    // Without the cast to unsigned char a negative char would be sign-extended and print as more
    // than two digits.
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    text += hex;
  };
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    if (byte < 0x80) {
      if (byte >= 0x20 && byte < 0x7F) {
        text += utf8[pos];
      } else {
        escape(utf8[pos]);
      }
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t c = DecodeUtf8(utf8, pos);
    const std::string_view sequence = utf8.substr(start, pos - start);
    // Only a well-formed character with a glyph byte is kept. Otherwise one byte is escaped and
    // the next is tried on its own, so the euro sign comes out as \xE2\x82\xAC.
    if (EncodeUtf8(c) == sequence && GlyphBytes().contains(c)) {
      text += sequence;
    } else {
      escape(utf8[start]);
      pos = start + 1;
    }
  }
  return text;
}

// On an error, line.bytes keeps what was converted before the bad character. Columns count from 1,
// so an errorColumn of 0 means success.
void ToCodePage(std::string_view utf8, CodePageLine& line) {
  line.bytes.clear();
  line.errorColumn = 0;
  line.error.clear();
  std::size_t pos = 0;
  int column = 1;
  while (pos < utf8.size()) {
    // Nearly all source is ASCII: each stretch of it is taken as it is, at once.
    const auto ascii = std::find_if(utf8.begin() + static_cast<long>(pos), utf8.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const auto stretch = static_cast<std::size_t>(ascii - utf8.begin()) - pos;
    line.bytes.append(utf8, pos, stretch);
    pos += stretch;
    column += static_cast<int>(stretch);
    if (pos == utf8.size()) break;
    // Read before DecodeUtf8 moves pos, so that the message can name the offending byte.
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    const std::size_t start = pos;
    const char32_t c = DecodeUtf8(utf8, pos);
    // A well-formed sequence encodes its code point again byte for byte; anything else
    // (a stray byte, an overlong form, a Latin-1 file) is not UTF-8.
    if (EncodeUtf8(c) != utf8.substr(start, pos - start)) {
      char byte[8] = {};
      std::snprintf(byte, sizeof byte, "%u", static_cast<unsigned>(lead));
      line.errorColumn = column;
      line.error = std::string("the byte ") + byte +
                   " does not begin a UTF-8 character: source files are UTF-8 (save the file as UTF-8)";
      return;
    }
    const auto found = GlyphBytes().find(c);
    if (found == GlyphBytes().end()) {
      line.errorColumn = column;
      line.error = "the character " + CodePointName(c) + " (" + EscapedForTerminal(EncodeUtf8(c)) +
                   ") has no place in code page 437, the character set of the engine";
      return;
    }
    line.bytes += found->second;
    // Counts characters, not bytes: in a line of two é and a euro sign, the error is at column 3
    // although four bytes come before it.
    ++column;
  }
}

}  // namespace talework::tool
