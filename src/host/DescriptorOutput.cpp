#include "host/DescriptorOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/MessageText.h"

namespace talework {
namespace {

void WriteLineTo(int fd, std::string_view line) {
  std::string text(line);
  text += '\n';
  WriteAllTo(fd, text);
}

}  // namespace

bool WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

DescriptorOutput::~DescriptorOutput() {
  Flush();
}

void DescriptorOutput::Write(std::string_view bytes) {
  if (bytes.size() <= buffer_.size() - pending_) {
    std::memcpy(buffer_.data() + pending_, bytes.data(), bytes.size());
    pending_ += bytes.size();
    return;
  }
  // More than the buffer holds: what is pending first, then the bytes themselves.
  if (Flush()) WriteAllTo(fd_, bytes);
}

bool DescriptorOutput::Flush() {
  const std::size_t pending = pending_;
  pending_ = 0;
  return WriteAllTo(fd_, std::string_view(buffer_.data(), pending));
}

void WriteStandardOutputLine(std::string_view line) {
  WriteLineTo(STDOUT_FILENO, line);
}

void WriteStandardErrorLine(std::string_view line) {
  // A message may carry a file name or a value from a file: nothing in it may reach the
  // terminal as a control sequence.
  WriteLineTo(STDERR_FILENO, EscapedForTerminal(line));
}

}  // namespace talework
