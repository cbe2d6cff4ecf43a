// The files talework reads and writes in folders that others may share: what a planted
// link, FIFO, device or leftover cannot do, and what a file size limit does to a save.

#include "host/SafeFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/HostFileSystem.h"
#include "host/SignalWatch.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SafeFileTest, ReadsOnlyARegularFileWithinItsCap) {
  test::TempDir dir;
  const std::string text(10000, 'x');
  dir.Write("file", text);
  dir.Write("empty", "");
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir.Path() / "file", dir.Path() / "link");
  struct Case {
    fs::path path;
    std::size_t cap;
    std::optional<std::string> bytes;
    std::string why;
  };
  const Case cases[] = {
      {dir.Path() / "file", 10000, text, ""},
      {dir.Path() / "link", 10000, text, ""},  // a link the caller was given is followed
      {dir.Path() / "file", 9999, std::nullopt, "it is larger than 9999 bytes"},
      {dir.Path() / "empty", 10, "", ""},
      {dir.Path() / "none", 10, std::nullopt, "No such file or directory"},
      {dir.Path(), 10, std::nullopt, "it is a folder, not a file"},
      {dir.Path() / "fifo", 10, std::nullopt, "it is not a regular file"},  // no hang on open
      {"/dev/zero", 1 << 20, std::nullopt, "it is not a regular file"},     // no endless read
  };
  for (const Case& c : cases) {
    const FileContent read = ReadRegularFile(c.path, c.cap);
    EXPECT_EQ(read.bytes, c.bytes) << c.path;
    EXPECT_EQ(read.why, c.why) << c.path;
  }
}

TEST(SafeFileTest, APlantedLinkOrLeftoverNeverLetsASaveWriteAnotherFile) {
  test::TempDir dir;
  dir.Write("notes.txt", "the player's notes");
  ::chmod((dir.Path() / "notes.txt").c_str(), 0600);
  // The names a fixed-name writer would have used, planted as links to the notes.
  fs::create_symlink(dir.Path() / "notes.txt", dir.Path() / "SAVEGA.DAT.tmp");
  fs::create_symlink(dir.Path() / "notes.txt", dir.Path() / ".SAVEGA.DAT.tmp");
  HostFileSystem files(dir.Path());
  EXPECT_EQ(files.WriteFileSafely("SAVEGA.DAT", "the save"), "");
  EXPECT_EQ(dir.Read("notes.txt"), "the player's notes");
  EXPECT_EQ(dir.Read("SAVEGA.DAT"), "the save");
  EXPECT_FALSE(fs::is_symlink(dir.Path() / "SAVEGA.DAT"));
  // The save itself planted as a link: the link is replaced, not written through.
  fs::remove(dir.Path() / "SAVEGA.DAT");
  fs::create_symlink(dir.Path() / "notes.txt", dir.Path() / "SAVEGA.DAT");
  EXPECT_EQ(files.WriteFileSafely("SAVEGA.DAT", "again"), "");
  EXPECT_EQ(dir.Read("notes.txt"), "the player's notes");
  EXPECT_FALSE(fs::is_symlink(dir.Path() / "SAVEGA.DAT"));
  // Nothing of ours is left beside it.
  EXPECT_EQ(Entries(dir.Path()),
            (std::vector<std::string>{".SAVEGA.DAT.tmp", "SAVEGA.DAT", "SAVEGA.DAT.tmp", "notes.txt"}));
}

TEST(SafeFileTest, AFileThePlayerNamedIsReplacedThroughItsLinkWithItsPermissions) {
  test::TempDir dir;
  fs::create_directory(dir.Path() / "real");
  dir.Write("real/shot.png", "old");
  ::chmod((dir.Path() / "real/shot.png").c_str(), 0600);
  fs::create_symlink("real/shot.png", dir.Path() / "shot.png");
  EXPECT_EQ(ReplaceFileSafely(dir.Path() / "shot.png", "new", Links::Follow), "");
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "shot.png"));
  EXPECT_EQ(dir.Read("real/shot.png"), "new");
  struct stat status {};
  ASSERT_EQ(::stat((dir.Path() / "real/shot.png").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600U);
  EXPECT_NE(ReplaceFileSafely(dir.Path() / "no/such/folder/x", "x"), "");
}

TEST(SafeFileTest, LeftoversOfADeadWriterAreCleanedAndNothingElse) {
  test::TempDir dir;
  // A process that has ended: its number is free.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = ".SAVEGA.DAT.talework-" + std::to_string(gone) + "-000000.tmp";
  const std::string alive = ".SAVEGA.DAT.talework-" + std::to_string(::getppid()) + "-000000.tmp";
  dir.Write(dead, "half a save");
  dir.Write(alive, "another writer's save, under way");
  dir.Write(".SAVEGB.DAT.talework-" + std::to_string(gone) + "-000000.tmp", "another area's");
  dir.Write("SAVEGA.DAT.talework-1-1.tmp", "not our pattern");
  EXPECT_EQ(ReplaceFileSafely(dir.Path() / "SAVEGA.DAT", "save"), "");
  const std::vector<std::string> left = Entries(dir.Path());
  EXPECT_EQ(std::count(left.begin(), left.end(), dead), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), alive), 1);
  EXPECT_EQ(left.size(), 4U);  // the live one, the other area's, the stranger, the save
}

TEST(SafeFileTest, ANewFileNeverTakesANameThatIsThereEvenAsADanglingLink) {
  test::TempDir dir;
  fs::create_symlink(dir.Path() / "target", dir.Path() / "talework-0001.png");
  const NewFile taken = CreateNewFile(dir.Path() / "talework-0001.png", "png");
  EXPECT_TRUE(taken.nameTaken);
  EXPECT_FALSE(fs::exists(dir.Path() / "target"));
  const NewFile made = CreateNewFile(dir.Path() / "talework-0002.png", "png");
  EXPECT_EQ(made.why, "");
  EXPECT_EQ(dir.Read("talework-0002.png"), "png");
}

TEST(SafeFileTest, AppendingTakesOnlyARegularFileAndOurOwnNamesNoLink) {
  test::TempDir dir;
  dir.Write("bashrc", "the player's shell\n");
  fs::create_symlink(dir.Path() / "bashrc", dir.Path() / "PRINTER.TXT");
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
  std::string why;
  EXPECT_EQ(OpenForAppending(dir.Path() / "PRINTER.TXT", Links::Refuse, false, why), -1);
  EXPECT_EQ(why, "it is a symbolic link");
  EXPECT_EQ(OpenForAppending(dir.Path() / "fifo", Links::Follow, false, why), -1);  // at once, no reader
  EXPECT_EQ(why, "it is not a regular file");
  EXPECT_EQ(OpenForAppending("/dev/null", Links::Follow, true, why), -1);
  EXPECT_EQ(dir.Read("bashrc"), "the player's shell\n");
  // A link the player named is followed; emptying happens only to a regular file.
  const int fd = OpenForAppending(dir.Path() / "PRINTER.TXT", Links::Follow, true, why);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "x", 1), 1);
  ::close(fd);
  EXPECT_EQ(dir.Read("bashrc"), "x");
}

// Under `ulimit -f`, a save larger than the limit fails with a reason; the program goes on
// and the old save stays.
TEST(SafeFileTest, AFileSizeLimitFailsTheSaveInsteadOfKillingTheProgram) {
  test::TempDir dir;
  dir.Write("SAVEGA.DAT", "old save");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    IgnoreFileSizeLimitSignal();
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string why = ReplaceFileSafely(dir.Path() / "SAVEGA.DAT", std::string(100000, 's'));
    ::_exit(why == "File too large" ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.Read("SAVEGA.DAT"), "old save");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"SAVEGA.DAT"});
}

}  // namespace
}  // namespace talework
