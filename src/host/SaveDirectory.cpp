// The parts of the choice of the saves' folder (host/UserDirectories.h) that ask nothing of
// the system, shared by the POSIX and the Windows halves; where the folders are is theirs.

#include "host/UserDirectories.h"

namespace talework {
namespace fs = std::filesystem;

std::string GameDirectoryName(const fs::path& gameDirectory) {
  fs::path normal = gameDirectory.lexically_normal();
  if (normal.filename().empty()) normal = normal.parent_path();
  const std::string name = normal.filename().string();
  // A root ("/", "C:\") has no name of its own.
  return name.empty() || name == "." || name == ".." || normal == normal.root_path() ? "game" : name;
}

std::string ChooseSaveDirectory(const std::string& chosen, const fs::path& gameDirectory,
                                const std::string& databaseKey) {
  return SaveDirectoryFor(chosen, gameDirectory, DirectoryWritable(gameDirectory), ProcessEnvironment,
                          databaseKey);
}

}  // namespace talework
