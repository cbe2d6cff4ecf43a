#include "frontends/terminal/TerminalQuery.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>

namespace talework {
namespace {

// More than any answer to the start-up questions; a terminal that sends more is cut off.
constexpr std::size_t kMaxAnswerBytes = 4096;

bool WriteAll(int output, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(output, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string AskTerminal(int input, int output, std::string_view question, bool (*complete)(std::string_view),
                        int timeoutMs) {
  struct termios before {};
  if (::tcgetattr(input, &before) != 0) return {};
  struct termios quiet = before;
  // Answers arrive byte by byte and must not show on the screen.
  quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  quiet.c_cc[VMIN] = 0;
  quiet.c_cc[VTIME] = 0;
  if (::tcsetattr(input, TCSANOW, &quiet) != 0) return {};

  std::string answers;
  if (WriteAll(output, question)) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!complete(answers) && answers.size() < kMaxAnswerBytes) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
              .count();
      if (left <= 0) break;
      pollfd fd{input, POLLIN, 0};
      const int ready = ::poll(&fd, 1, static_cast<int>(left));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0 || (fd.revents & POLLIN) == 0) break;  // timed out, or the terminal went
      std::array<char, 512> buffer{};
      const ssize_t got = ::read(input, buffer.data(), buffer.size());
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) break;
      answers.append(buffer.data(), static_cast<std::size_t>(got));
    }
  }
  ::tcsetattr(input, TCSANOW, &before);
  return answers;
}

}  // namespace talework
