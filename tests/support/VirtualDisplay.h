#pragma once
// A virtual X display (Xvfb) for the tests of the window and of a terminal emulator. Xvfb
// picks a free display number itself and tells it on a pipe (-displayfd): a number worked
// out from the process id clashes with another test's display, or with one a killed run
// left locked.

#include <sys/types.h>

#include <string>

namespace talework::test {

struct VirtualDisplay {
  pid_t pid = -1;    // the Xvfb process, or -1 when none could be started
  std::string name;  // ":N", empty when none could be started
};

// Starts Xvfb with one screen of `screen` ("1024x768x24") and waits until it has told its
// display (at most ten seconds).
VirtualDisplay StartVirtualDisplay(const std::string& screen);

}  // namespace talework::test
