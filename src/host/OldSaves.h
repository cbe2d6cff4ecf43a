#pragma once
// The saved games of an installed game (one whose folder cannot be written) went to a folder
// named after the game's folder; they now go to one named after its database (UserDirectories).
// The first run that finds saves in the old folder and none in the new copies them across, so
// that no save is lost, and leaves the old ones where they were.

#include <filesystem>
#include <string>

namespace talework {

struct SaveTakeOver {
  std::string directory;  // where the saves go from now on
  std::string said;       // what was done, for a line to the player; empty when nothing was
};

// `keyed` when it exists already or `old` holds no saved game (SAVEGA.DAT to SAVEGD.DAT in
// any case), silently. Else the saves of `old` are copied into `keyed` (made, readable only
// to the user) and `said` tells so; when that fails, the saves stay in `old`, which is used,
// and `said` tells why.
SaveTakeOver TakeOverOldSaves(const std::filesystem::path& old, const std::filesystem::path& keyed);

}  // namespace talework
