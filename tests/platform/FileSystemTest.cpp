/*
 * Checks name lookup, directory changes and file replacement by HostFileSystem against real files,
 * each test in a temporary directory of its own.
 */
#include "platform/HostFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestEngine.h"

namespace talework {
namespace {

TEST(FileSystemTest, NamesMatchInAnyCaseAndWildcardsTakeTheFirstInOrder) {
  test::TempDir dir;
  dir.Write("adv07.dat", "seven");
  dir.Write("ADV03.DAT", "three");
  dir.Write("ADV1.DAT", "too short");
  HostFileSystem files(dir.Path());
  // The pattern needs exactly two characters after ADV, which rules out ADV1.DAT. The file
  // numbered 07 was written first, so the expected order cannot be that of creation.
  EXPECT_EQ(files.FindFirst("ADV??.DAT"), "ADV03.DAT");
  EXPECT_EQ(files.FindAll("ADV??.DAT"), (std::vector<std::string>{"ADV03.DAT", "adv07.dat"}));
  EXPECT_EQ(files.ReadFile("ADV07.DAT", 100), "seven");
  // The file holds five bytes, so a limit of 4 gives no result rather than the first four bytes.
  EXPECT_EQ(files.ReadFile("ADV07.DAT", 4), std::nullopt);
  EXPECT_EQ(files.ReadFile("MISSING.DAT", 100), std::nullopt);
}

TEST(FileSystemTest, ChangeDirectoryFailsSilently) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.Path() / "PICS");
  HostFileSystem files(dir.Path());
  const std::string start = files.CurrentDirectory();
  EXPECT_FALSE(files.ChangeDirectory(""));
  EXPECT_FALSE(files.ChangeDirectory("nowhere"));
  EXPECT_EQ(files.CurrentDirectory(), start);
  EXPECT_TRUE(files.ChangeDirectory("PICS"));
  EXPECT_TRUE(files.ChangeDirectory(".."));
  EXPECT_EQ(files.CurrentDirectory(), start);
}

TEST(FileSystemTest, SafeWriteReplacesAnExistingFileOfAnyCase) {
  test::TempDir dir;
  dir.Write("savega.dat", "old");
  HostFileSystem files(dir.Path());
  EXPECT_EQ(files.WriteFileSafely("SAVEGA.DAT", "new"), "");
  EXPECT_EQ(dir.Read("savega.dat"), "new");
  // Writing under the other spelling must not leave a second file beside the old one. This line
  // assumes a host whose own file names are case-sensitive.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "SAVEGA.DAT"));
  EXPECT_NE(files.WriteFileSafely("no/such/dir/X.DAT", "x"), "");
}

}  // namespace
}  // namespace talework
