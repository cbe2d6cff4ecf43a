/*
 * Collects a command's standard output through a pipe and takes its exit status when the pipe
 * closes.
 */
#include "support/Shell.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace talework::test {

ShellRun RunShell(const std::string& command) {
  ShellRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    run.out.append(buffer.data(), n);
  // Output is drained first, so a full pipe cannot block the command.
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace talework::test
