// The safe files of host/SafeFile.h on POSIX: open(2) with O_EXCL and O_NOFOLLOW, fsync, rename(2).
// The temporaries' names and the capped read are host/SafeFileParts.h, shared with Windows.

#include "host/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "host/SafeFileParts.h"

namespace talework {
namespace fs = std::filesystem;

namespace {

constexpr mode_t kNewFileMode = 0644;
// A temporary older than this is a leftover whatever process made it.
constexpr std::time_t kStaleSeconds = 3600;

std::string Reason(int error) {
  return std::strerror(error);
}

// The name of our temporary for `name`, with our process number and a random part, so that
// nobody can plant it beforehand.
std::string OurTemporaryName(const std::string& name) {
  unsigned char random[6] = {};
  if (::getentropy(random, sizeof random) != 0) {  // getentropy: also in the browser build's C library
    const auto now =
        static_cast<unsigned long long>(std::time(nullptr)) ^ reinterpret_cast<std::uintptr_t>(&name);
    for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(now >> (8 * i));
  }
  char tail[32];
  std::snprintf(tail, sizeof tail, "%ld-%02x%02x%02x%02x%02x%02x", static_cast<long>(::getpid()), random[0],
                random[1], random[2], random[3], random[4], random[5]);
  return TemporaryName(name, tail);
}

// Whether the leftover temporary whose name ends in `rest` (lstat'ed as `status`) is ours and
// dead: our user's regular file, whose process is gone or which is old.
bool IsDeadTemporary(std::string_view rest, const struct stat& status) {
  if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) return false;
  const long pid = std::strtol(std::string(rest).c_str(), nullptr, 10);
  if (std::time(nullptr) - status.st_mtime > kStaleSeconds) return true;
  return pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the temporaries of `name` in `directory` that a process of ours left when it died.
void CleanDeadTemporaries(const fs::path& directory, const std::string& name) {
  DIR* const listing = ::opendir(directory.c_str());
  if (listing == nullptr) return;
  const int folder = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    const std::optional<std::string_view> rest = TemporaryTail(entry->d_name, name);
    if (!rest) continue;
    struct stat status {};
    if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && IsDeadTemporary(*rest, status))
      ::unlinkat(folder, entry->d_name, 0);
  }
  ::closedir(listing);
}

// The rename lives in the folder's entries: until they reach the disk, a power cut may bring
// back the old file, or, for a first save, no file at all. Best effort: a file system that
// cannot sync a folder (EINVAL) keeps its entries by other means.
void SyncDirectory(const fs::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes all of `data` to `fd`; 0, or the error.
int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Writes `data` into the new file `fd`, flushes it and closes it (always, also after a
// failure); 0, or the first error.
int FillAndClose(int fd, std::string_view data, mode_t mode) {
  struct stat status {};
  int error = ::fstat(fd, &status) != 0 ? errno : (S_ISREG(status.st_mode) ? 0 : EINVAL);
  if (error == 0 && mode != 0 && ::fchmod(fd, mode) != 0) error = errno;
  if (error == 0) error = WriteAll(fd, data);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// Clears O_NONBLOCK of a file opened without waiting, so that reads and writes behave as usual.
void ClearNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// Opens `path` without waiting and keeps it only when it is a regular file; -1 with the
// reason otherwise.
int OpenRegular(const fs::path& path, int flags, std::string& why) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = errno == ELOOP && (flags & O_NOFOLLOW) != 0 ? "it is a symbolic link" : Reason(errno);
    if (errno == ENXIO) why = "it is not a regular file";  // a FIFO with nobody reading it
    return -1;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    why = S_ISDIR(status.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    ::close(fd);
    return -1;
  }
  ClearNonBlocking(fd);
  return fd;
}

}  // namespace

std::string ReplaceFileSafely(const fs::path& target, std::string_view data, Links links) {
  const auto [path, directory, name] = FileToReplace(target, links);
  if (name.empty()) return kNoFileName;
  CleanDeadTemporaries(directory, name);
  // The permissions of the file replaced, where it is a regular file of ours.
  mode_t mode = 0;
  struct stat old {};
  if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && old.st_uid == ::geteuid())
    mode = old.st_mode & 07777;
  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = directory / OurTemporaryName(name);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (fd < 0 && errno != EEXIST) return Reason(errno);
  }
  if (fd < 0) return Reason(EEXIST);
  if (const int error = FillAndClose(fd, data, mode); error != 0) {
    ::unlink(temporary.c_str());
    return Reason(error);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Reason(error);
  }
  SyncDirectory(directory);
  return {};
}

NewFile CreateNewFile(const fs::path& path, std::string_view data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return {Reason(errno), errno == EEXIST};
  if (const int error = FillAndClose(fd, data, 0); error != 0) {
    ::unlink(path.c_str());  // ours: made by this very call
    return {Reason(error)};
  }
  SyncDirectory(DirectoryOf(path));
  return {};
}

FileContent ReadRegularFile(const fs::path& path, std::size_t maxBytes) {
  FileContent content;
  const int fd = OpenRegular(path, O_RDONLY, content.why);
  if (fd < 0) return content;
  struct stat status {};
  ::fstat(fd, &status);
  content = ReadWithinCap(static_cast<std::uint64_t>(status.st_size), maxBytes,
                          [fd](char* into, std::size_t room) -> PieceRead {
                            for (;;) {
                              const ssize_t got = ::read(fd, into, room);
                              if (got >= 0) return {static_cast<std::size_t>(got), {}};
                              if (errno != EINTR) return {0, Reason(errno)};
                            }
                          });
  ::close(fd);
  return content;
}

int OpenForAppending(const fs::path& path, Links links, bool truncate, std::string& why) {
  const int flags = O_WRONLY | O_CREAT | O_APPEND | (links == Links::Refuse ? O_NOFOLLOW : 0);
  const int fd = OpenRegular(path, flags, why);
  // Emptied only once it is known to be a regular file.
  if (fd >= 0 && truncate && ::ftruncate(fd, 0) != 0) {
    why = Reason(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace talework
