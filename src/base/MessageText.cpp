#include "base/MessageText.h"

#include <array>

namespace talework {
namespace {

constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                       '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

bool IsControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte <= 0x9F);
}

// Whether `text` at `i` holds a C1 control encoded in UTF-8 (U+0080 to U+009F: C2 80..9F).
bool IsUtf8C1(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

// The length of the well-formed UTF-8 sequence of two to four bytes at `i`, or 0. Its
// continuation bytes lie in 0x80 to 0xBF and must not be taken for C1 controls.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  // No overlong form, no surrogate, nothing past U+10FFFF: only what a terminal decodes.
  const auto second = static_cast<unsigned char>(text[i + 1]);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

// Appends the escape of the byte (or UTF-8 C1 pair) at `i`, or the byte itself; returns how
// many bytes of `text` it stood for.
std::size_t AppendEscaped(std::string& out, std::string_view text, std::size_t i, bool quoted) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (IsUtf8C1(text, i)) {
    const auto second = static_cast<unsigned char>(text[i + 1]);
    out += "\\u00";
    out += kHex[second >> 4];
    out += kHex[second & 0xF];
    return 2;
  }
  if (const std::size_t length = Utf8Length(text, i); length != 0) {
    out.append(text.substr(i, length));
    return length;
  }
  switch (byte) {
    case '\n':
      out += "\\n";
      return 1;
    case '\r':
      out += "\\r";
      return 1;
    case '\t':
      out += "\\t";
      return 1;
    case 0x1B:
      out += "\\e";
      return 1;
    case '"':
      out += quoted ? "\\\"" : "\"";
      return 1;
    case '\\':
      out += quoted ? "\\\\" : "\\";
      return 1;
    default:
      break;
  }
  if (IsControl(byte)) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  } else {
    out += static_cast<char>(byte);
  }
  return 1;
}

}  // namespace

std::string QuotedForMessage(std::string_view text) {
  std::string out = "\"";
  std::size_t i = 0;
  std::size_t shown = 0;
  while (i < text.size() && shown < kMessageQuoteMax) {
    i += AppendEscaped(out, text, i, true);
    ++shown;
  }
  if (i < text.size()) out += "...";
  out += '"';
  return out;
}

std::string EscapedForTerminal(std::string_view text) {
  if (!NeedsTerminalEscapes(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size();) i += AppendEscaped(out, text, i, false);
  return out;
}

bool NeedsTerminalEscapes(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsUtf8C1(text, i)) return true;
    if (const std::size_t length = Utf8Length(text, i); length != 0) {
      i += length - 1;
    } else if (IsControl(static_cast<unsigned char>(text[i]))) {
      return true;
    }
  }
  return false;
}

}  // namespace talework
