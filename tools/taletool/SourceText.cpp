#include "taletool/SourceText.h"

#include <array>
#include <cstdio>
#include <unordered_map>

#include "platform/Cp437.h"

namespace talework::tool {
namespace {

// Bytes shown as themselves in source: byte 0 (which has no glyph of its own), the tab
// and printable ASCII. Control bytes and 127 to 255 are shown as their glyphs.
bool IsPlain(unsigned char byte) {
  return byte == 0 || byte == '\t' || (byte >= 0x20 && byte < 0x7F);
}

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
  for (char c : SourceGlyphs(bytes)) text += c == '"' ? std::string("\"\"") : std::string(1, c);
  return text + "\"";
}

CodePageLine ToCodePage(std::string_view utf8) {
  CodePageLine line;
  line.bytes.reserve(utf8.size());
  std::size_t pos = 0;
  int column = 1;
  for (; pos < utf8.size(); ++column) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    if (lead < 0x80) {
      line.bytes += static_cast<char>(lead);
      ++pos;
      continue;
    }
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
      return line;
    }
    const auto found = GlyphBytes().find(c);
    if (found == GlyphBytes().end()) {
      line.errorColumn = column;
      line.error = "the character " + CodePointName(c) + " (" + EncodeUtf8(c) +
                   ") has no place in code page 437, the character set of the engine";
      return line;
    }
    line.bytes += found->second;
  }
  return line;
}

}  // namespace talework::tool
