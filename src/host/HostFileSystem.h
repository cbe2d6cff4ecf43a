#pragma once
// The file system of the machine the engine runs on. It keeps its own current directory
// instead of changing the process's, so several engines (the tests) can run side by side.

#include <filesystem>
#include <utility>

#include "ports/FileSystem.h"

namespace talework {

class HostFileSystem : public FileSystem {
 public:
  // Starts in `directory` (the process's current directory when empty).
  explicit HostFileSystem(const std::filesystem::path& directory = {});

  bool ChangeDirectory(std::string_view path) override;
  std::string CurrentDirectory() const override { return current_.string(); }
  std::optional<std::string> FindFirst(std::string_view pattern) const override;
  std::vector<std::string> FindAll(std::string_view pattern) const override;
  std::optional<std::string> ReadFile(std::string_view name, std::size_t maxBytes) const override;
  std::string WriteFileSafely(std::string_view name, std::string_view data) override;

  // Where a file named `name` lives or would be created: an existing file whose name
  // matches in any case, else the name as given. Relative names start at the current
  // directory.
  std::filesystem::path Resolve(std::string_view name) const;

  // A directory the program chose for the player's files (saved games under the data home):
  // made, private to the user, when the first file is written into it. Else a write into a
  // missing directory fails.
  void MakeOnFirstWrite(std::filesystem::path directory) { madeOnFirstWrite_ = std::move(directory); }

 private:
  std::filesystem::path current_;
  std::filesystem::path madeOnFirstWrite_;
};

// Matches a file name against a pattern in which "?" stands for any one character;
// letters match in any case.
bool NameMatches(std::string_view pattern, std::string_view name);

}  // namespace talework
