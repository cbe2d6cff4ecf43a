#pragma once
// The wrapped printer: every text the player sees goes through it as pieces. A piece is
// broken into lines at spaces so that no word is cut at the right edge, gets one space
// after it, and understands two control characters: a backquote shows as a double quote,
// and each leading backslash steps the cursor one column back (so a piece can take back
// the ", " the previous piece ended with). In picture mode the text stays in the four-row
// window under the picture, which is emptied after a key press when it is full. While
// printer echo is on, every segment and line end also goes to the printer.

#include <string>
#include <string_view>

namespace talework {

struct Engine;

constexpr int kTextWindowTop = 21;
constexpr int kPageBreakBlanks = 159;

// Prints one piece and leaves the cursor after the space added to it. Never ends the line.
void PrintWrapped(Engine& engine, std::string_view piece);
// Ends the current line: pages the text window when it is full in picture mode.
void EndLine(Engine& engine);
// Empties the picture-mode text window after a key press, unless it is empty already.
void PageBreak(Engine& engine);
// Beeps and waits for a key, which is discarded.
void BeepAndWait(Engine& engine);

// A number as the engine prints it: a blank before zero and positive values, a minus sign
// before negative ones, then the digits (5 gives " 5", -5 gives "-5").
std::string NumberForm(long long value);

}  // namespace talework
