/*
 * Implements the virtual hooks of std::streambuf over read(2) and write(2). Single characters are
 * served from the get and put areas until one runs out; then underflow refills the input or
 * overflow empties the output through sync, as xsputn does for a block that does not fit. Both
 * directions share the descriptor but not a buffer, and reading does not flush pending output.
 */
#include "platform/DescriptorStream.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace talework {

DescriptorBuffer::DescriptorBuffer(int fd) : fd_(fd) {
  // An empty get area, so the first read goes to underflow.
  setg(in_.data(), in_.data(), in_.data());
  setp(out_.data(), out_.data() + out_.size());
}

DescriptorBuffer::~DescriptorBuffer() {
  sync();
}

DescriptorBuffer::int_type DescriptorBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    const ssize_t n = ::read(fd_, in_.data(), in_.size());
    if (n > 0) {
      setg(in_.data(), in_.data(), in_.data() + n);
      return traits_type::to_int_type(*gptr());
    }
    if (n < 0 && errno == EINTR) continue;
    return traits_type::eof();
  }
}

bool DescriptorBuffer::WriteAll(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd_, bytes, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

int DescriptorBuffer::sync() {
  // Counted before setp, which moves pptr back to the start.
  const auto pending = static_cast<std::size_t>(pptr() - pbase());
  setp(out_.data(), out_.data() + out_.size());
  return WriteAll(out_.data(), pending) ? 0 : -1;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (sync() != 0) return traits_type::eof();
  // An eof argument asks only for the flush; not_eof turns it into a value that does not read as
  // failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize DescriptorBuffer::xsputn(const char* bytes, std::streamsize count) {
  const auto size = static_cast<std::size_t>(count);
  if (size <= static_cast<std::size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), bytes, size);
    pbump(static_cast<int>(size));
    return count;
  }
  // More than the buffer holds: what is pending first, then the bytes themselves.
  if (sync() != 0 || !WriteAll(bytes, size)) return 0;
  return count;
}

}  // namespace talework
