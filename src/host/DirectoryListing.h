#pragma once
// The listing of a folder for HostFileSystem, the one part of it that is read differently
// on each system: with readdir on POSIX (fast on a game folder of dozens of pictures), with
// std::filesystem on Windows. All else of the file system is the same code on both.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talework {

// The names of the regular files (or links to one) in `directory` that match `pattern` as
// NameMatches does, sorted; none when the folder cannot be read.
std::vector<std::string> MatchingFiles(const std::filesystem::path& directory, std::string_view pattern);

}  // namespace talework
