#include "frontends/plain/WatchedInput.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace talework {

bool WatchedLineReader::Fill() {
  for (;;) {
    if (signals_.EndAsked()) return false;
    std::array<pollfd, 2> fds = {{{fd_, POLLIN, 0}, {signals_.Fd(), POLLIN, 0}}};
    if (::poll(fds.data(), fds[1].fd >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) return false;
    if (signals_.EndAsked()) return false;
    if (fds[0].revents == 0) continue;
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (got <= 0) return false;
    next_ = 0;
    filled_ = static_cast<std::size_t>(got);
    return true;
  }
}

std::optional<std::string> WatchedLineReader::ReadLine() {
  if (ended_) return std::nullopt;
  std::string line;
  bool any = false;
  for (;;) {
    if (next_ == filled_ && !Fill()) {
      ended_ = true;
      if (!any) return std::nullopt;
      return line;
    }
    const char* start = buffer_.data() + next_;
    const char* end = buffer_.data() + filled_;
    const char* newline = std::find(start, end, '\n');
    line.append(start, newline);
    any = true;
    next_ = static_cast<std::size_t>(newline - buffer_.data());
    if (newline != end) {
      ++next_;
      return line;
    }
  }
}

WatchedStdin::WatchedStdin() : reader_(STDIN_FILENO, signals_) {}

}  // namespace talework
