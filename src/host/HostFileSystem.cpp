// The host's file system, the same on every system but for the listing of a folder
// (host/DirectoryListing.h). The engine's names are UTF-8 text (Utf8Path).

#include "host/HostFileSystem.h"

#include <system_error>

#include "base/Utf8Path.h"
#include "host/DirectoryListing.h"
#include "host/SafeFile.h"
#include "host/UserDirectories.h"

namespace talework {
namespace fs = std::filesystem;

namespace {

// Folds ASCII letters only, whatever the locale; the bytes of other UTF-8 letters must match
// exactly.
char Fold(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Compares byte by byte, so a "?" takes one byte and both lengths must agree: "SAVEG?.DAT" matches
// "savega.dat" but not "saveg.dat".
bool NameMatches(std::string_view pattern, std::string_view name) {
  if (pattern.size() != name.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '?' && Fold(pattern[i]) != Fold(name[i])) return false;
  }
  return true;
}

HostFileSystem::HostFileSystem(const fs::path& directory) {
  std::error_code error;
  // Made absolute, so a later change of the process's own directory does not move this one.
  current_ = directory.empty() ? fs::current_path(error) : fs::absolute(directory, error);
}

bool HostFileSystem::ChangeDirectory(std::string_view path) {
  if (path.empty()) return false;
  std::error_code error;
  // An absolute `path` replaces `current_` in the join; `current_` changes only once the target is
  // known to be a folder.
  const fs::path target = fs::weakly_canonical(current_ / Utf8Path(path), error);
  if (error || !fs::is_directory(target, error)) return false;
  current_ = target;
  return true;
}

fs::path HostFileSystem::Resolve(std::string_view name) const {
  fs::path path = current_ / Utf8Path(name);
  std::error_code error;
  if (fs::exists(path, error)) return path;
  const fs::path directory = path.parent_path();
  // The exact name has failed, so case is ignored; the list is sorted, so of "SAVEGA.DAT" and
  // "savega.dat" the upper-case one is taken.
  const std::vector<std::string> found = MatchingFiles(directory, path.filename().string());
  return found.empty() ? path : directory / found.front();
}

std::optional<std::string> HostFileSystem::FindFirst(std::string_view pattern) const {
  const std::vector<std::string> found = FindAll(pattern);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::vector<std::string> HostFileSystem::FindAll(std::string_view pattern) const {
  return MatchingFiles(current_, pattern);
}

std::optional<std::string> HostFileSystem::ReadFile(std::string_view name, std::size_t maxBytes) const {
  return ReadRegularFile(Resolve(name), maxBytes).bytes;
}

std::string HostFileSystem::WriteFileSafely(std::string_view name, std::string_view data) {
  // Resolving first makes a write replace a file whose name differs only in case, rather than add
  // a second one beside it.
  const fs::path path = Resolve(name);
  // Only the folder given to MakeOnFirstWrite is made.
  if (!madeOnFirstWrite_.empty() && path.parent_path() == madeOnFirstWrite_)
    MakePrivateDirectories(madeOnFirstWrite_);
  // The names are the engine's own (the saved games), in a folder others may write.
  return ReplaceFileSafely(path, data, Links::Refuse);
}

}  // namespace talework
