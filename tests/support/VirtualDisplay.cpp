/*
 * Starts Xvfb and programs on an X display as child processes, whose ids go to the caller to end
 * and reap.
 */
#include "support/VirtualDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace talework::test {

bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t StartOnDisplay(const std::string& command, const std::filesystem::path& directory,
                     const std::string& display) {
  const pid_t pid = ::fork();
  // The shell's exec puts a simple command in its own place, so the returned id is the program's
  // and signals reach it directly.
  if (pid == 0) {
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    for (const char* outer : {"TMUX", "STY", "KITTY_WINDOW_ID", "TERM_PROGRAM"}) ::unsetenv(outer);
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

VirtualDisplay StartVirtualDisplay(const std::string& screen) {
  int ends[2] = {-1, -1};
  if (::pipe(ends) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ends[0]);
    const std::string fd = std::to_string(ends[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ends[1]);
  // With the parent's write end closed, an Xvfb that dies gives end of file instead of a full
  // wait. Each byte may take 10000 ms; "99\n" leaves "99".
  std::string number;
  pollfd readable{ends[0], POLLIN, 0};
  char c = 0;
  while (pid > 0 && ::poll(&readable, 1, 10000) == 1 && ::read(ends[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(ends[0]);
  if (pid <= 0) return {};
  // No digit came before a timeout or end of file: the child is killed and reaped so that none
  // stays behind.
  if (number.empty()) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return {};
  }
  return {pid, ":" + number};
}

}  // namespace talework::test
