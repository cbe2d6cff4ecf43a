#pragma once
// Code page 437, the character set of the DOS screen. Game texts are bytes in it; the
// host terminal speaks UTF-8, so every byte is shown as its DOS glyph (which also keeps a
// database from sending control sequences to the terminal), and typed UTF-8 is mapped back.

#include <cstdint>
#include <string>
#include <string_view>

namespace talework {

inline constexpr char32_t kInvalidCodePoint = 0xFFFD;

// The UTF-8 text of the glyph for `byte`.
std::string_view Cp437Glyph(std::uint8_t byte);
std::string Cp437ToUtf8(std::string_view bytes);
// Appends the UTF-8 of `bytes` to `text`, so a caller can reuse one buffer.
void AppendCp437AsUtf8(std::string_view bytes, std::string& text);
// Typed UTF-8 to code page 437: characters without a DOS glyph become "?", control
// characters blanks.
std::string Utf8ToCp437(std::string_view text);
// Typed UTF-8 to code page 437 for a line the player typed: characters without a DOS glyph
// (an emoji) are dropped, since a "?" in their place would mean something to the parser;
// control characters become blanks. Every front-end converts typed text with this.
std::string TypedUtf8ToCp437(std::string_view text);
// Decodes one code point at `pos` and advances past it; malformed input gives
// kInvalidCodePoint and skips at least one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
// The UTF-8 bytes of code point `c` (of kInvalidCodePoint for one beyond Unicode).
std::string EncodeUtf8(char32_t c);

}  // namespace talework
