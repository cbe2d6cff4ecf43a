#include "host/DirectoryListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "host/HostFileSystem.h"

namespace talework {
namespace fs = std::filesystem;

namespace {

// A directory entry that is a regular file, or a link to one.
bool IsRegularFile(const fs::path& directory, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
  struct stat status {};
  return ::stat((directory / entry.d_name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

// Read with readdir: a game directory holds dozens of picture files, and building a path for
// each entry cost more than the rest of the game start.
std::vector<std::string> MatchingFiles(const fs::path& directory, std::string_view pattern) {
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

}  // namespace talework
