#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace talework {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // A regular file is read into a buffer of its size in one go; anything else in steps.
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  constexpr std::size_t kStep = 4096;
  const std::size_t fileSize = regular ? static_cast<std::size_t>(status.st_size) : 0;
  // One byte past the size, so that the end is seen without another resize.
  std::string data(regular ? std::min(fileSize, maxBytes) + 1 : kStep, '\0');
  std::size_t done = 0;
  bool failed = false;
  for (;;) {
    if (done == data.size()) {
      if (data.size() > maxBytes) break;  // more than allowed: found out by one byte past it
      data.resize(data.size() + kStep);
    }
    const ssize_t got = ::read(fd, data.data() + done, data.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed = true;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (failed || done > maxBytes) return std::nullopt;
  data.resize(done);
  return data;
}

}  // namespace talework
