#include "host/SafeFileParts.h"

#include <system_error>
#include <utility>

namespace talework {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".talework-";
constexpr std::string_view kTemporaryEnd = ".tmp";
// How many links a followed path may pass through before it is taken as a loop.
constexpr int kMaxLinks = 16;

// The file a path leads to through its links (the last component's links only; the folders
// on the way are the system's to follow). A dangling link leads to where its target would be.
fs::path FollowLinks(fs::path path) {
  for (int step = 0; step < kMaxLinks; ++step) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : DirectoryOf(path) / target;
  }
  return path;
}

}  // namespace

fs::path DirectoryOf(const fs::path& path) {
  const fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

ReplacedFile FileToReplace(const fs::path& target, Links links) {
  fs::path path = links == Links::Follow ? FollowLinks(target) : target;
  fs::path directory = DirectoryOf(path);
  std::string name = path.filename().string();
  return {std::move(path), std::move(directory), std::move(name)};
}

std::string TemporaryName(const std::string& name, std::string_view tail) {
  return "." + name + std::string(kTemporaryMark) + std::string(tail) + std::string(kTemporaryEnd);
}

std::optional<std::string_view> TemporaryTail(std::string_view entry, const std::string& name) {
  const std::string prefix = "." + name + std::string(kTemporaryMark);
  if (entry.size() <= prefix.size() + kTemporaryEnd.size() || entry.substr(0, prefix.size()) != prefix ||
      entry.substr(entry.size() - kTemporaryEnd.size()) != kTemporaryEnd)
    return std::nullopt;
  return entry.substr(prefix.size());
}

std::string LargerThan(std::size_t maxBytes) {
  return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace talework
