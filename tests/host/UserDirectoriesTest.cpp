// Where saved games and screenshots go on the player's machine.

#include "host/UserDirectories.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "host/HostFileSystem.h"
#include "support/TestEngine.h"

namespace talework {
namespace {
namespace fs = std::filesystem;

// The map is captured by value, so the lookup stays usable after the argument is gone. An unset
// variable reads as an empty string, the same as one set to nothing.
Environment Fake(std::map<std::string, std::string> variables) {
  return [variables](const char* name) {
    const auto found = variables.find(name);
    return found == variables.end() ? std::string() : found->second;
  };
}

TEST(UserDirectoriesTest, SaveDirectoryOfAGame) {
  struct Case {
    const char* what;
    std::string chosen;
    fs::path game;
    bool writable;
    std::map<std::string, std::string> environment;
    std::string expected;
  };
  const std::map<std::string, std::string> home = {{"HOME", "/home/pat"}};
  // A chosen folder wins, then a writable game gives the empty string, then the data home is used.
  // The subfolder is the last named part of the game's path, so /media/cd/mill and /media/cd/mill/
  // both give mill; the root has no such part and gets game.
  const Case cases[] = {
      {"--save-dir wins", "/tmp/saves", "/media/cd", false, home, "/tmp/saves"},
      {"a writable game keeps its saves", "", "/home/pat/mill", true, home, ""},
      {"read-only game, data home set",
       "",
       "/usr/share/talework/games/sample",
       false,
       {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/pat"}},
       "/data/talework/saves/sample"},
      {"data home unset", "", "/media/cd/mill", false, home, "/home/pat/.local/share/talework/saves/mill"},
      {"relative data home is ignored",
       "",
       "/media/cd/mill",
       false,
       {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/pat"}},
       "/home/pat/.local/share/talework/saves/mill"},
      {"trailing separator", "", "/media/cd/mill/", false, home,
       "/home/pat/.local/share/talework/saves/mill"},
      {"the root directory", "", "/", false, home, "/home/pat/.local/share/talework/saves/game"},
      {"no home at all", "", "/media/cd", false, {}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SaveDirectoryFor(c.chosen, c.game, c.writable, Fake(c.environment)), c.expected) << c.what;
}

TEST(UserDirectoriesTest, WritableDirectories) {
  test::TempDir dir;
  EXPECT_TRUE(DirectoryWritable(dir.Path()));
  EXPECT_FALSE(DirectoryWritable(dir.Path() / "missing"));
  dir.Write("file", "x");
  EXPECT_FALSE(DirectoryWritable(dir.Path() / "file"));
  const fs::path readOnly = dir.Path() / "cd";
  fs::create_directory(readOnly);
  // Read and execute without write: the folder can be entered and listed, but no file can be made
  // in it.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  // The superuser may write anywhere, so only another user sees the folder as read-only.
  if (::geteuid() != 0) {
    EXPECT_FALSE(DirectoryWritable(readOnly));
    // ChooseSaveDirectory takes no environment, so the expected path is built from the real one of
    // the process instead of from Fake.
    EXPECT_EQ(ChooseSaveDirectory("", readOnly),
              (DataHome(ProcessEnvironment) / "talework" / "saves" / "cd").string());
  }
  EXPECT_EQ(ChooseSaveDirectory("", dir.Path()), "");
  fs::permissions(readOnly, fs::perms::owner_all);
}

// The variable counts when it holds an absolute path to a folder that exists. Unset, relative or
// missing, it gives way to the start folder, which is returned without having to exist itself.
TEST(UserDirectoriesTest, PicturesDirectoryWhenItExists) {
  test::TempDir dir;
  const fs::path start = "/started/here";
  EXPECT_EQ(PicturesDirectory(start, Fake({})), start);
  EXPECT_EQ(PicturesDirectory(start, Fake({{"XDG_PICTURES_DIR", dir.Path().string()}})), dir.Path());
  EXPECT_EQ(PicturesDirectory(start, Fake({{"XDG_PICTURES_DIR", "Pictures"}})), start);
  EXPECT_EQ(PicturesDirectory(start, Fake({{"XDG_PICTURES_DIR", (dir.Path() / "gone").string()}})), start);
}

TEST(UserDirectoriesTest, TheFirstSaveMakesAPrivateSaveDirectory) {
  test::TempDir dir;
  const fs::path saves = dir.Path() / "share" / "talework" / "saves" / "sample";
  HostFileSystem files(dir.Path());
  EXPECT_NE(files.WriteFileSafely((saves / "SAVEGA.DAT").string(), "1\r\n"), "");  // not chosen: not made
  // Announcing the folder is what lets the next write make it, missing parents included.
  files.MakeOnFirstWrite(saves);
  ASSERT_EQ(files.WriteFileSafely((saves / "SAVEGA.DAT").string(), "1\r\n"), "");
  EXPECT_EQ(dir.Read("share/talework/saves/sample/SAVEGA.DAT"), "1\r\n");
  struct stat made {};
  ASSERT_EQ(::stat(saves.c_str(), &made), 0);
  // 0700 keeps other users out; the mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(made.st_mode & 0777, 0700u);
  EXPECT_TRUE(MakePrivateDirectories(saves));  // already there

  // A plain file stands where a parent folder is needed, so neither the direct call nor the first
  // write can make the path, and the write gives a reason.
  dir.Write("file", "x");
  EXPECT_FALSE(MakePrivateDirectories(dir.Path() / "file" / "saves"));
  files.MakeOnFirstWrite(dir.Path() / "file" / "saves");
  EXPECT_NE(files.WriteFileSafely("file/saves/SAVEGA.DAT", "1\r\n"), "");
}

}  // namespace
}  // namespace talework
