/*
 * Refills a stream buffer from a descriptor, sleeping in poll until input or an end signal comes;
 * a requested end and a failed read both look like the end of the input.
 */
#include "platform/plain/WatchedInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace talework {

WatchedInputBuffer::int_type WatchedInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    if (signals_.EndAsked()) return traits_type::eof();
    std::array<pollfd, 2> fds = {{{fd_, POLLIN, 0}, {signals_.Fd(), POLLIN, 0}}};
    // An interrupted poll goes on to the checks below: revents is still 0, so unless an end was
    // asked the loop waits again.
    if (::poll(fds.data(), fds[1].fd >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) return traits_type::eof();
    if (signals_.EndAsked()) return traits_type::eof();
    if (fds[0].revents == 0) continue;
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (got <= 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(*gptr());
  }
}

WatchedStdin::WatchedStdin() : buffer_(STDIN_FILENO, signals_), stream_(&buffer_) {}

}  // namespace talework
