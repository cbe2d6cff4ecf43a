#include "host/HostFileSystem.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "support/TestEngine.h"

namespace talework {
namespace {

TEST(FileSystemTest, NamesMatchInAnyCaseAndWildcardsTakeTheFirstInOrder) {
  test::TempDir dir;
  dir.Write("adv07.dat", "seven");
  dir.Write("ADV03.DAT", "three");
  dir.Write("ADV1.DAT", "too short");
  HostFileSystem files(dir.Path());
  EXPECT_EQ(files.FindFirst("ADV??.DAT"), "ADV03.DAT");
  EXPECT_EQ(files.FindAll("ADV??.DAT"), (std::vector<std::string>{"ADV03.DAT", "adv07.dat"}));
  EXPECT_EQ(files.ReadFile("ADV07.DAT", 100), "seven");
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
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "SAVEGA.DAT"));
  EXPECT_NE(files.WriteFileSafely("no/such/dir/X.DAT", "x"), "");
}

// Generation n of a save: a header naming n, some kilobytes and a trailer, so that a file
// cut short or mixed from two generations is seen.
std::string Generation(long n) {
  const std::string name = std::to_string(n);
  return "generation " + name + "\n" + std::string(20000 + n % 7, static_cast<char>('a' + n % 26)) +
         "\nend " + name + "\n";
}

long GenerationOf(const std::string& text) {
  return text.rfind("generation ", 0) == 0 ? std::atol(text.c_str() + 11) : -1;
}

// A process saving one generation after another is killed at random moments: the save file
// is always one whole generation, never older than before the process started.
TEST(FileSystemTest, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
  test::TempDir dir;
  dir.Write("SAVEGA.DAT", Generation(0));
  std::mt19937 random(17);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  long last = 0;
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      HostFileSystem files(dir.Path());
      for (long n = last + 1;; ++n) files.WriteFileSafely("SAVEGA.DAT", Generation(n));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string text = dir.Read("SAVEGA.DAT");
    const long n = GenerationOf(text);
    ASSERT_EQ(text, Generation(n)) << "round " << round << ": a broken save of " << text.size() << " bytes";
    ASSERT_GE(n, last) << "round " << round;
    last = n;
  }
  EXPECT_GT(last, 0) << "no save finished in any round";
}

// Two processes saving the same area over and over, with a reader beside them: every save
// succeeds, and the reader never sees a short, empty or mixed file (each writer has a
// temporary of its own).
TEST(FileSystemTest, TwoWritersOfOneSaveNeverShowAReaderAShortFile) {
  test::TempDir dir;
  dir.Write("SAVEGA.DAT", Generation(0));
  constexpr long kSaves = 400;
  pid_t writers[2] = {-1, -1};
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      HostFileSystem files(dir.Path());
      for (long n = 1; n <= kSaves; ++n) {
        if (!files.WriteFileSafely("SAVEGA.DAT", Generation(n * 2 + w)).empty()) ::_exit(1);
      }
      ::_exit(0);
    }
  }
  int running = 2;
  long reads = 0;
  while (running > 0) {
    const std::string text = dir.Read("SAVEGA.DAT");
    ASSERT_EQ(text, Generation(GenerationOf(text))) << "read " << reads << ": " << text.size() << " bytes";
    ++reads;
    for (pid_t& writer : writers) {
      int status = 0;
      if (writer > 0 && ::waitpid(writer, &status, WNOHANG) == writer) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
        writer = -1;
        --running;
      }
    }
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "a temporary was left";
}

}  // namespace
}  // namespace talework
