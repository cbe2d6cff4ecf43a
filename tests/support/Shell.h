#pragma once
// Runs a command line through the shell, as the process tests run the built programs.

#include <string>
#include <vector>

namespace talework::test {

struct ShellRun {
  int status = -1;  // the exit status, or -1 when the command did not exit normally
  std::string out;  // what it wrote on standard output
};

// Runs `command` with /bin/sh and waits for it to end.
ShellRun RunShell(const std::string& command);

// In a child process: replaces it by the program `arguments[0]` with `arguments` and only
// the variables of `environment` ("NAME=value"); ends the child with 127 when it cannot.
[[noreturn]] void ExecWithEnvironment(std::vector<std::string> arguments,
                                      std::vector<std::string> environment);

}  // namespace talework::test
