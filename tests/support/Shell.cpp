/*
 * Runs programs for the process tests, either through the shell with the output collected, or by
 * replacing an already forked child.
 */
#include "support/Shell.h"

#include <sys/wait.h>
#include <unistd.h>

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
  // The output has been read to its end, so closing the pipe does not cut the command off.
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

void ExecWithEnvironment(std::vector<std::string> arguments, std::vector<std::string> environment) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  // execve does not search PATH and returns only on failure, which falls through to 127.
  if (!arguments.empty()) ::execve(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

}  // namespace talework::test
