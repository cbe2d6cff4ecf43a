/*
 * Chooses the folder for the saved games, copying them from the old folder to the new one when
 * needed. The checks that need no copying come first and return silently. After them the new
 * folder is made and the saves are read and written one by one; the first failure ends the copying
 * and returns the old folder with the reason. The old files are only read.
 */
#include "host/OldSaves.h"

#include <cctype>
#include <vector>

#include "base/MessageText.h"
#include "host/SafeFile.h"
#include "host/UserDirectories.h"

namespace talework {
namespace fs = std::filesystem;

namespace {

// A saved game is a short text file; anything larger in the old folder is not one of ours.
constexpr std::size_t kMaxSaveBytes = 1024 * 1024;

// Ten characters in any case: "saveGb.dat" passes, "SAVEGE.DAT" does not.
bool IsSaveName(const std::string& name) {
  std::string upper;
  for (const char c : name) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return upper.size() == 10 && upper.rfind("SAVEG", 0) == 0 && upper[5] >= 'A' && upper[5] <= 'D' &&
         upper.substr(6) == ".DAT";
}

std::vector<fs::path> SavesIn(const fs::path& folder) {
  std::vector<fs::path> saves;
  std::error_code error;
  // A folder that is missing or cannot be opened gives an empty list, not an exception, because
  // errors go to `error`.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (IsSaveName(entry->path().filename().string()) && entry->is_regular_file(error))
      saves.push_back(entry->path());
  }
  return saves;
}

}  // namespace

SaveTakeOver TakeOverOldSaves(const fs::path& old, const fs::path& keyed) {
  std::error_code error;
  // symlink_status does not follow links, so even a link that leads nowhere counts as existing.
  if (old.empty() || old == keyed || fs::exists(fs::symlink_status(keyed, error)))
    return {keyed.string(), {}};
  const std::vector<fs::path> saves = SavesIn(old);
  // Checked before the new folder is made, so having nothing to copy leaves no empty folder
  // behind.
  if (saves.empty()) return {keyed.string(), {}};
  const auto stay = [&old](const std::string& why) {
    return SaveTakeOver{old.string(),
                        "the saved games stay in " + QuotedForMessage(old.string()) + ": " + why};
  };
  if (!MakePrivateDirectories(keyed))
    return stay("the folder " + QuotedForMessage(keyed.string()) + " cannot be made");
  for (const fs::path& save : saves) {
    const FileContent content = ReadRegularFile(save, kMaxSaveBytes);
    if (!content.bytes) return stay(save.filename().string() + " cannot be read: " + content.why);
    const std::string why = ReplaceFileSafely(keyed / save.filename(), *content.bytes);
    if (!why.empty()) return stay(save.filename().string() + " cannot be copied: " + why);
  }
  return {keyed.string(), "the saved games were copied from " + QuotedForMessage(old.string()) + " to " +
                              QuotedForMessage(keyed.string()) +
                              " (the game's saves are now kept by its database)"};
}

}  // namespace talework
