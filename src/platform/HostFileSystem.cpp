#include "platform/HostFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/UserDirectories.h"
#include "platform/WholeFile.h"

namespace talework {
namespace fs = std::filesystem;

namespace {

char Fold(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A directory entry that is a regular file, or a link to one.
bool IsRegularFile(const fs::path& directory, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
  struct stat status {};
  return ::stat((directory / entry.d_name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The names of the regular files in `directory` that match `pattern`, sorted. Read with
// readdir: a game directory holds dozens of picture files, and building a path for each
// entry cost more than the rest of the game start.
std::vector<std::string> Matching(const fs::path& directory, std::string_view pattern) {
  std::vector<std::string> names;
  DIR* const listing = ::opendir(directory.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    if (NameMatches(pattern, entry->d_name) && IsRegularFile(directory, *entry))
      names.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

bool NameMatches(std::string_view pattern, std::string_view name) {
  if (pattern.size() != name.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '?' && Fold(pattern[i]) != Fold(name[i])) return false;
  }
  return true;
}

HostFileSystem::HostFileSystem(fs::path directory) {
  std::error_code error;
  current_ = directory.empty() ? fs::current_path(error) : fs::absolute(directory, error);
}

bool HostFileSystem::ChangeDirectory(std::string_view path) {
  if (path.empty()) return false;
  std::error_code error;
  const fs::path target = fs::weakly_canonical(current_ / fs::path(path), error);
  if (error || !fs::is_directory(target, error)) return false;
  current_ = target;
  return true;
}

fs::path HostFileSystem::Resolve(std::string_view name) const {
  const fs::path path = current_ / fs::path(name);
  std::error_code error;
  if (fs::exists(path, error)) return path;
  const fs::path directory = path.parent_path();
  const std::vector<std::string> found = Matching(directory, path.filename().string());
  return found.empty() ? path : directory / found.front();
}

std::optional<std::string> HostFileSystem::FindFirst(std::string_view pattern) const {
  const std::vector<std::string> found = FindAll(pattern);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::vector<std::string> HostFileSystem::FindAll(std::string_view pattern) const {
  return Matching(current_, pattern);
}

std::optional<std::string> HostFileSystem::ReadFile(std::string_view name, std::size_t maxBytes) const {
  const fs::path path = Resolve(name);
  std::error_code error;
  // Only a regular file: opening a pipe or a device of that name could wait for ever.
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  return ReadWholeFile(path, maxBytes);
}

namespace {

// The rename lives in the folder's entries: until they reach the disk, a power cut may bring
// back the old file, or, for a first save, no file at all. Best effort: the new file is in
// place either way, and a file system that cannot sync a folder (EINVAL) keeps its entries
// by other means.
void SyncDirectory(const fs::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string HostFileSystem::WriteFileSafely(std::string_view name, std::string_view data) {
  const fs::path path = Resolve(name);
  if (!madeOnFirstWrite_.empty() && path.parent_path() == madeOnFirstWrite_)
    MakePrivateDirectories(madeOnFirstWrite_);
  const fs::path temporary = path.parent_path() / (path.filename().string() + ".tmp");
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return std::strerror(errno);
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string reason = std::strerror(errno);
      ::close(fd);
      ::unlink(temporary.c_str());
      return reason;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string reason = std::strerror(errno);
    ::unlink(temporary.c_str());
    return reason;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    ::unlink(temporary.c_str());
    return reason;
  }
  SyncDirectory(path.parent_path());
  return {};
}

}  // namespace talework
