#pragma once
// Names and values quoted in messages. A message goes to a terminal (standard error, the
// screen of a tool), and a file name or a database value may hold any byte: an ESC or a C1
// control (0x80 to 0x9F, raw or encoded in UTF-8) would be taken by the terminal as a
// command, a title change say. So every such byte is shown as an escape, and a long value
// is cut, so that one message stays one readable line.

#include <cstddef>
#include <string>
#include <string_view>

namespace talework {

// How many characters of a quoted name or value a message shows before "...".
inline constexpr std::size_t kMessageQuoteMax = 200;

// `text` between double quotes, every control byte escaped (\n, \r, \t, \e, \" and \\ as
// such, any other as \xHH; a UTF-8 C1 character as \u0080 to \u009F), cut after
// kMessageQuoteMax characters of the original with "..." inside the quotes.
std::string QuotedForMessage(std::string_view text);

// `text` with the same escapes but without quotes or a cut: for a whole line that has to
// reach a terminal as text (a safety net at the output of messages).
std::string EscapedForTerminal(std::string_view text);

// Whether `text` holds a byte that EscapedForTerminal would escape.
bool NeedsTerminalEscapes(std::string_view text);

}  // namespace talework
