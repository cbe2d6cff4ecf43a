// The Windows halves of the host layer, run in the Windows build only: safe files through
// CreateFileW and ReplaceFileW/MoveFileExW, names in UTF-8, devices and folders refused,
// the user's folders from the known folders.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Utf8Path.h"
#include "host/HostFileSystem.h"
#include "host/SafeFile.h"
#include "host/UserDirectories.h"
#include "support/TestEngine.h"

namespace talework {
namespace {
namespace fs = std::filesystem;

// The iterator gives entries in no set order and nothing is sorted here, so the result is fit for
// comparing with lists of at most one name. For the UTF-8 test to hold, string() has to give
// UTF-8.
std::vector<std::string> Names(const fs::path& directory) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  return names;
}

TEST(WindowsSafeFileTest, ReplacesAFileAndLeavesNoTemporary) {
  const test::TempDir dir;
  const fs::path save = dir.Path() / "SAVEGA.DAT";
  // ReplaceFileW needs a file to replace, so this first save into an empty folder has to go
  // another way.
  ASSERT_EQ(ReplaceFileSafely(save, "first"), "");
  ASSERT_EQ(ReplaceFileSafely(save, "second, longer"), "");  // over an existing file: ReplaceFileW
  EXPECT_EQ(dir.Read("SAVEGA.DAT"), "second, longer");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"SAVEGA.DAT"});
}

TEST(WindowsSafeFileTest, NamesAreUtf8) {
  const test::TempDir dir;
  const std::string name = "K\xC3\xA4se \xE2\x80\x94 \xD0\x96.txt";  // Käse — Ж
  // The same name in UTF-16, spelled out separately: the bytes C3 A4 are U+00E4, E2 80 94 are
  // U+2014 and D0 96 are U+0416.
  const std::wstring wide = L"K\u00e4se \u2014 \u0416.txt";
  ASSERT_EQ(ReplaceFileSafely(dir.Path() / Utf8Path(name), "bytes"), "");
  // Looking the file up by its wide name is what proves the conversion: writing and reading
  // through Utf8Path would also agree if both were wrong in the same way.
  EXPECT_TRUE(fs::exists(dir.Path() / wide));
  const FileContent read = ReadRegularFile(dir.Path() / Utf8Path(name), 100);
  ASSERT_TRUE(read.bytes) << read.why;
  EXPECT_EQ(*read.bytes, "bytes");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{name});

  // The engine's names (UTF-8 text) through the host's file system, in a folder named so too.
  const fs::path folder = dir.Path() / L"J\u00f6rg";
  fs::create_directory(folder);
  HostFileSystem files(dir.Path());
  // ChangeDirectory is given text, so the folder's name has to survive the way from UTF-16 to a
  // string and back.
  ASSERT_TRUE(files.ChangeDirectory(folder.filename().string()));
  EXPECT_EQ(files.WriteFileSafely(name, "save"), "");
  EXPECT_EQ(files.ReadFile(name, 10), "save");
  EXPECT_TRUE(fs::exists(folder / wide));
}

TEST(WindowsSafeFileTest, ReadsOnlyDiskFilesWithinTheCap) {
  const test::TempDir dir;
  // One byte over the cap of 100 used below, the smallest size that must be refused.
  dir.Write("big", std::string(101, 'x'));
  fs::create_directory(dir.Path() / "folder");
  const struct {
    fs::path path;
    const char* why;
  } cases[] = {
      {dir.Path() / "folder", "it is a folder, not a file"},
      {"NUL", "it is not a regular file"},
      {dir.Path() / "missing", "No such file or directory"},
      {dir.Path() / "big", "it is larger than 100 bytes"},
  };
  for (const auto& c : cases) {
    const FileContent read = ReadRegularFile(c.path, 100);
    EXPECT_FALSE(read.bytes) << c.path;
    EXPECT_EQ(read.why, c.why) << c.path;
  }
  EXPECT_EQ(ReplaceFileSafely(dir.Path() / "folder", "x"), "it is a folder, not a file");
}

TEST(WindowsSafeFileTest, ANewFileNeverReplacesOne) {
  const test::TempDir dir;
  dir.Write("talework-1.png", "old");
  const NewFile taken = CreateNewFile(dir.Path() / "talework-1.png", "new");
  EXPECT_TRUE(taken.nameTaken);
  EXPECT_EQ(dir.Read("talework-1.png"), "old");
  EXPECT_EQ(CreateNewFile(dir.Path() / "talework-2.png", "new").why, "");
  EXPECT_EQ(dir.Read("talework-2.png"), "new");
}

TEST(WindowsSafeFileTest, AppendsAndTruncatesThroughADescriptor) {
  const test::TempDir dir;
  dir.Write("record.txt", "old\n");
  // Both rounds share the file, so their order matters: appending first gives "old" and "line",
  // then truncating leaves "line" alone. The other way round, the second round would find "line"
  // twice.
  for (const bool truncate : {false, true}) {
    std::string why;
    const int fd = OpenForAppending(dir.Path() / "record.txt", Links::Follow, truncate, why);
    ASSERT_GE(fd, 0) << why;
    EXPECT_EQ(::_write(fd, "line\n", 5), 5);
    ::_close(fd);
    EXPECT_EQ(dir.Read("record.txt"), truncate ? "line\n" : "old\nline\n");
  }
  std::string why;
  EXPECT_EQ(OpenForAppending("NUL", Links::Follow, false, why), -1);
  EXPECT_EQ(why, "it is not a regular file");
}

// The process number in a temporary's name decides whether it goes. 4294967293 leaves 1 when
// divided by 4, so no process has it, while the test's own process is certain to be running.
TEST(WindowsSafeFileTest, ATemporaryOfADeadProcessIsCleanedAndALiveOneKept) {
  const test::TempDir dir;
  // Process ids are multiples of four on Windows: this one belongs to nobody.
  const std::string dead = ".SAVEGA.DAT.talework-4294967293-0badf00d.tmp";
  const std::string live =
      ".SAVEGA.DAT.talework-" + std::to_string(::GetCurrentProcessId()) + "-00000000.tmp";
  dir.Write(dead, "left");
  dir.Write(live, "writing");
  ASSERT_EQ(ReplaceFileSafely(dir.Path() / "SAVEGA.DAT", "saved"), "");
  EXPECT_FALSE(fs::exists(dir.Path() / dead));
  EXPECT_TRUE(fs::exists(dir.Path() / live));
}

TEST(WindowsHostFileSystemTest, FindsFilesInAnyCase) {
  const test::TempDir dir;
  dir.Write("adv01.dat", "db");
  dir.Write("B001.PAK", "pic");
  fs::create_directory(dir.Path() / "B002.PAK");  // a folder is no picture
  HostFileSystem files(dir.Path());
  // Both names fit the pattern, a B and three more characters before .PAK, so the folder must be
  // left out for its kind, not its name.
  EXPECT_EQ(files.FindAll("B???.PAK"), std::vector<std::string>{"B001.PAK"});
  EXPECT_EQ(files.ReadFile("ADV01.DAT", 10), "db");
  EXPECT_EQ(files.WriteFileSafely("SAVEGB.DAT", "save"), "");
  EXPECT_EQ(dir.Read("SAVEGB.DAT"), "save");
}

TEST(WindowsUserDirectoriesTest, PlayFilesGoWhereWindowsProgramsKeepThem) {
  // With every variable empty, the paths below cannot come from the environment and have to be
  // found through Windows itself.
  const Environment none = [](const char*) { return std::string(); };
  const fs::path settings = SettingsFile(none);
  EXPECT_TRUE(settings.is_absolute()) << settings;
  EXPECT_EQ(settings.filename(), "talework.conf");
  EXPECT_EQ(settings.parent_path().filename(), "talework");

  // The false says that the game's folder cannot be written, so the saves go to a folder named
  // after the last part of its path, directly under talework with no "saves" level between.
  const fs::path saves = SaveDirectoryFor("", "C:\\Program Files\\talework\\games\\gullrock", false, none);
  EXPECT_TRUE(saves.is_absolute()) << saves;
  EXPECT_EQ(saves.filename(), "gullrock");
  EXPECT_EQ(saves.parent_path().filename(), "talework");
  EXPECT_EQ(SaveDirectoryFor("", "C:\\games\\gullrock", true, none), "")
      << "beside a game that can be written";
  EXPECT_EQ(SaveDirectoryFor("D:\\saves", "C:\\games\\gullrock", false, none), "D:\\saves");

  const test::TempDir dir;
  EXPECT_TRUE(DirectoryWritable(dir.Path()));
  EXPECT_FALSE(DirectoryWritable(dir.Path() / "missing"));
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{}) << "the probe leaves nothing behind";
  // Neither a nor b exists yet, so one call has to make both levels.
  EXPECT_TRUE(MakePrivateDirectories(dir.Path() / "a" / "b"));
  EXPECT_TRUE(fs::is_directory(dir.Path() / "a" / "b"));
  // The pictures folder differs from one user to the next, so the check goes no further than an
  // absolute path.
  EXPECT_TRUE(PicturesDirectory(dir.Path(), none).is_absolute());
}

}  // namespace
}  // namespace talework
