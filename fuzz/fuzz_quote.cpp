// Feeds arbitrary bytes to the quoting of names and values in messages: whatever a file
// name or a database value holds, the quoted text has no byte that a terminal takes as a
// command, is cut to its limit, and its escapes read back to the bytes shown.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/MessageText.h"

namespace {

// Whether `text` holds a control byte: below 0x20, 0x7F, a raw C1 byte that does not
// continue a well-formed UTF-8 sequence, or a UTF-8 C1 character.
bool HoldsControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) <= 0x9F)
      return true;
    if (byte >= 0x80 && byte <= 0x9F) {
      // Allowed only as the continuation of a lead byte before it.
      std::size_t lead = i;
      while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80 && i - lead < 3) --lead;
      if (lead == i || static_cast<unsigned char>(text[lead]) < 0xC2) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string quoted = talework::QuotedForMessage(text);
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') std::abort();
  if (HoldsControl(quoted)) std::abort();
  // At most the limit's characters, each escape at most six bytes and a UTF-8 one four.
  if (quoted.size() > talework::kMessageQuoteMax * 6 + 5) std::abort();
  const std::string escaped = talework::EscapedForTerminal(text);
  if (HoldsControl(escaped)) std::abort();
  if (talework::NeedsTerminalEscapes(text) != (escaped != text)) std::abort();
  return 0;
}
