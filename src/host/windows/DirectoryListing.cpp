// The listing of a folder on Windows (host/DirectoryListing.h), read with std::filesystem:
// the names come out of the wide names as UTF-8.

#include <algorithm>
#include <system_error>

#include "host/DirectoryListing.h"
#include "host/HostFileSystem.h"

namespace talework {
namespace fs = std::filesystem;

std::vector<std::string> MatchingFiles(const fs::path& directory, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    if (NameMatches(pattern, name) && entry.is_regular_file(error)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace talework
