#pragma once
// What the program asks of the system it starts on besides files: its arguments, its
// standard streams, and whether a terminal or a desktop is there to show a front-end on.
// One file per system answers (ProgramStart.cpp for POSIX, windows/ProgramStart.cpp).

#include <string>
#include <vector>

namespace talework {

// Makes the standard streams carry the program's bytes as they are. On Windows the console
// is set to UTF-8 both ways and the streams to binary (no carriage return is added before a
// line end, so the plain front-end writes the same bytes as elsewhere); the console program
// given a console of its own (talework.com started from the desktop) lets it go, since the
// window is what the player sees then. Nothing to do on POSIX.
void PrepareStandardStreams();

// The program's arguments in UTF-8: `argv` on POSIX; on Windows the wide command line,
// converted, since `argv` there is in the machine's ANSI code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Whether standard input, and standard output, is a terminal (on Windows, a console).
bool StandardInputIsTerminal();
bool StandardOutputIsTerminal();

// Whether the program was started with neither a console nor any input to read lines from:
// started from the desktop (a double-click on Windows). Then the window is the front-end
// to try first, as at a terminal. Never on POSIX, where the desktop entry asks for it.
bool StartedFromDesktop();

// Why no window can be shown here ("DISPLAY and WAYLAND_DISPLAY are not set"); empty when
// one can.
std::string NoDesktopReason();

// Why the full-screen terminal front-end cannot start here (not a terminal, a terminal that
// cannot move the cursor, a system it is not built for); empty when it can.
std::string NoScreenTerminalReason();

}  // namespace talework
