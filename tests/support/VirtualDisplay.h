#pragma once
// A virtual X display (Xvfb) for the tests of the window and of a terminal emulator. Xvfb
// picks a free display number itself and tells it on a pipe (-displayfd): a number worked
// out from the process id clashes with another test's display, or with one a killed run
// left locked.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace talework::test {

// Whether `program` is on the PATH.
bool Installed(const char* program);

// Starts `command` through the shell in `directory`, on the X display `display`; returns its
// process id. The terminal it would otherwise take hints from (tmux, screen, kitty) is
// hidden from it, and the leak check is off: SDL and the X libraries keep memory to the end.
pid_t StartOnDisplay(const std::string& command, const std::filesystem::path& directory,
                     const std::string& display);

struct VirtualDisplay {
  pid_t pid = -1;    // the Xvfb process, or -1 when none could be started
  std::string name;  // ":N", empty when none could be started
};

// Starts Xvfb with one screen of `screen` ("1024x768x24") and waits until it has told its
// display (at most ten seconds).
VirtualDisplay StartVirtualDisplay(const std::string& screen);

}  // namespace talework::test
