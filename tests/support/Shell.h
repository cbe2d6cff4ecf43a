#pragma once
// Runs a command line through the shell, as the process tests run the built programs.

#include <string>

namespace talework::test {

struct ShellRun {
  int status = -1;  // the exit status, or -1 when the command did not exit normally
  std::string out;  // what it wrote on standard output
};

// Runs `command` with /bin/sh and waits for it to end.
ShellRun RunShell(const std::string& command);

}  // namespace talework::test
