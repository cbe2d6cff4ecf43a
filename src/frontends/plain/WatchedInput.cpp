// The wait for standard input on POSIX (frontends/plain/WatchedInput.h): poll() on the input
// and on the signal watch's descriptor together.

#include "frontends/plain/WatchedInput.h"

#include <poll.h>
#include <unistd.h>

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

WatchedStdin::WatchedStdin() : reader_(STDIN_FILENO, signals_) {}

}  // namespace talework
