#pragma once
// The files of a fuzzed run: the sample game's folder held in memory, read from the disk once
// per process, and the files a run writes (its saved games) kept with the run. A run opens no
// file and syncs no folder, and no run sees another's saved games, so an input plays the same
// every time it is run, also with several fuzzing jobs at once.

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostFileSystem.h"
#include "ports/FileSystem.h"

namespace talework::fuzz {

using FileMap = std::map<std::string, std::string, std::less<>>;

// Every file of the sample game's folder, by name.
inline const FileMap& SampleFiles() {
  static const auto* const files = [] {
    auto* map = new FileMap();  // lives for the run
    const HostFileSystem folder(TALEWORK_DATA_DIR "/games/sample");
    for (const auto& entry : std::filesystem::directory_iterator(TALEWORK_DATA_DIR "/games/sample")) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().filename().string();
      if (auto bytes = folder.ReadFile(name, 1 << 20)) (*map)[name] = std::move(*bytes);
    }
    return map;
  }();
  return *files;
}

class MemoryFileSystem : public FileSystem {
 public:
  // The sample game's folder is the only one: "." stays in it, other folders cannot be entered.
  bool ChangeDirectory(std::string_view path) override { return path == "."; }
  std::string CurrentDirectory() const override { return "games/sample"; }

  std::optional<std::string> FindFirst(std::string_view pattern) const override {
    const std::vector<std::string> found = FindAll(pattern);
    if (found.empty()) return std::nullopt;
    return found.front();
  }

  std::vector<std::string> FindAll(std::string_view pattern) const override {
    std::vector<std::string> names;
    for (const FileMap* files : {&written_, &SampleFiles()}) {
      for (const auto& [name, bytes] : *files) {
        if (NameMatches(pattern, name)) names.push_back(name);
      }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }

  std::optional<std::string> ReadFile(std::string_view name, std::size_t maxBytes) const override {
    const std::string* bytes = Find(name);
    if (bytes == nullptr || bytes->size() > maxBytes) return std::nullopt;
    return *bytes;
  }

  std::string WriteFileSafely(std::string_view name, std::string_view data) override {
    // A file whose name matches in any case is replaced, as on the disk.
    const std::optional<std::string> existing = FindFirst(name);
    written_[existing ? *existing : std::string(name)] = data;
    return {};
  }

 private:
  // The file `name` matches, the run's own files first.
  const std::string* Find(std::string_view name) const {
    for (const FileMap* files : {&written_, &SampleFiles()}) {
      if (const auto exact = files->find(name); exact != files->end()) return &exact->second;
      for (const auto& [actual, bytes] : *files) {
        if (NameMatches(name, actual)) return &bytes;
      }
    }
    return nullptr;
  }

  FileMap written_;
};

}  // namespace talework::fuzz
