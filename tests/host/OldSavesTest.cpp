// The saved games of an installed game, once kept in a folder named after the game's folder,
// are copied once into the folder named after its database, and never lost on the way.

#include "host/OldSaves.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/UserDirectories.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

namespace fs = std::filesystem;

TEST(OldSavesTest, TheOldFoldersSavesAreCopiedOnceAndAFailureKeepsThem) {
  test::TempDir dir;
  const fs::path old = dir.Path() / "saves" / "mill";
  const fs::path keyed = dir.Path() / "saves" / "00abcdef01234567";
  fs::create_directories(old);
  dir.Write("saves/mill/SAVEGA.DAT", "1\n2\n");
  dir.Write("saves/mill/savegc.dat", "3\n");
  dir.Write("saves/mill/notes.txt", "not a save");

  const SaveTakeOver first = TakeOverOldSaves(old, keyed);
  EXPECT_EQ(first.directory, keyed.string());
  EXPECT_NE(first.said.find("copied from"), std::string::npos) << first.said;
  EXPECT_EQ(dir.Read("saves/00abcdef01234567/SAVEGA.DAT"), "1\n2\n");
  EXPECT_EQ(dir.Read("saves/00abcdef01234567/savegc.dat"), "3\n");
  EXPECT_FALSE(fs::exists(keyed / "notes.txt"));
  EXPECT_EQ(dir.Read("saves/mill/SAVEGA.DAT"), "1\n2\n") << "the old saves stay";

  // Once the new folder is there, nothing more is done, and nothing said.
  dir.Write("saves/mill/SAVEGB.DAT", "4\n");
  const SaveTakeOver second = TakeOverOldSaves(old, keyed);
  EXPECT_EQ(second.directory, keyed.string());
  EXPECT_EQ(second.said, "");
  EXPECT_FALSE(fs::exists(keyed / "SAVEGB.DAT"));

  // No old saves: the new folder, silently (made when the first game is saved).
  const fs::path other = dir.Path() / "saves" / "1111111111111111";
  EXPECT_EQ(TakeOverOldSaves(dir.Path() / "saves" / "none", other).said, "");
  EXPECT_FALSE(fs::exists(other));

  // The new folder cannot be made (a file stands where its parent would be): the saves stay
  // where they are, and are used there.
  dir.Write("blocked", "a file");
  const SaveTakeOver stayed = TakeOverOldSaves(old, dir.Path() / "blocked" / "00abcdef01234567");
  EXPECT_EQ(stayed.directory, old.string());
  EXPECT_EQ(stayed.said.rfind("the saved games stay in ", 0), 0u) << stayed.said;
}

TEST(OldSavesTest, AnInstalledGamesSavesAreNamedByItsDatabase) {
  const Environment home = [](const char* name) { return std::string(name) == "HOME" ? "/home/pat" : ""; };
  const std::string keyed = SaveDirectoryFor("", "/media/cd/mill", false, home, "00abcdef01234567");
  EXPECT_EQ(fs::path(keyed).filename(), "00abcdef01234567") << "named by the database, not the folder";
  // Windows keeps them under its Saved Games folder instead.
  if (!TALEWORK_ON_WINDOWS) {
    EXPECT_EQ(keyed, "/home/pat/.local/share/talework/saves/00abcdef01234567");
  }
  EXPECT_EQ(SaveDirectoryFor("", "/media/cd/mill", true, home, "00abcdef01234567"), "");
  EXPECT_EQ(SaveDirectoryFor("/tmp/s", "/media/cd/mill", false, home, "00abcdef01234567"), "/tmp/s");
}

}  // namespace
}  // namespace talework
