// The talework program against files, links, FIFOs and devices planted where it reads and
// writes, against control bytes in what its messages quote, and against signals that come
// while it is blocked. Run as a user would run it, through its command line.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "host/SignalWatch.h"
#include "support/Shell.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

namespace fs = std::filesystem;

const fs::path kSample = fs::path(TALEWORK_TEST_DIR).parent_path() / "games/sample";

// Runs talework in `dir` under a time limit (a hang shows as status 124), standard error
// kept in stderr.txt.
test::ShellRun Talework(const std::string& arguments, const std::string& input, const test::TempDir& dir) {
  dir.Write("input.txt", input);
  const std::string command = "cd '" + dir.Path().string() + "' && XDG_CONFIG_HOME='" + dir.Path().string() +
                              "' timeout 20 '" + TALEWORK_BINARY + "' " + arguments +
                              " < input.txt 2>stderr.txt";
  return test::RunShell(command);
}

void CopySample(const test::TempDir& dir) {
  fs::create_directory(dir.Path() / "game");
  for (const auto& entry : fs::directory_iterator(kSample)) {
    if (entry.path().extension() == ".DAT" || entry.path().extension() == ".PAK")
      fs::copy_file(entry.path(), dir.Path() / "game" / entry.path().filename());
  }
}

// Whether `text` holds a byte a terminal would take as a command.
bool HasControlBytes(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F || (byte >= 0x80 && byte <= 0x9F)) return true;
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
  }
  return false;
}

TEST(FileSafetyTest, APrinterFileLinkedElsewhereInASharedGameFolderIsNotWrittenThrough) {
  test::TempDir dir;
  CopySample(dir);
  dir.Write("bashrc", "alias ls='ls -F'\n");
  fs::create_symlink(dir.Path() / "bashrc", dir.Path() / "game/PRINTER.TXT");
  const test::ShellRun run = Talework("--ui plain --seed 1 game", "80\nno\npon\nlook\npoff\nlook\n", dir);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(dir.Read("bashrc"), "alias ls='ls -F'\n");
}

TEST(FileSafetyTest, FilesThatAreNotRegularAreRefusedAtOnce) {
  test::TempDir dir;
  CopySample(dir);
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"--transcript fifo", "talework: cannot write the transcript to \"fifo\": it is not a regular file"},
      {"--record fifo", "talework: cannot write the record to \"fifo\": it is not a regular file"},
      {"--record /dev/null", "talework: cannot write the record to \"/dev/null\": it is not a regular file"},
      {"--replay fifo", "talework: cannot read the lines to replay from \"fifo\": it is not a regular file"},
      {"--replay /dev/zero",
       "talework: cannot read the lines to replay from \"/dev/zero\": it is not a regular file"},
  };
  for (const Case& c : cases) {
    const test::ShellRun run = Talework("--ui plain " + c.arguments + " game", "80\n", dir);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(dir.Read("stderr.txt"), c.message + "\n") << c.arguments;
  }
  // A screenshot named where a FIFO stands replaces it, never waits on it.
  const test::ShellRun shot = Talework("--ui plain --columns 80 --screenshot fifo game", "no\n", dir);
  EXPECT_EQ(shot.status, 0);
  EXPECT_TRUE(fs::is_regular_file(dir.Path() / "fifo"));
  EXPECT_EQ(dir.Read("fifo").substr(1, 3), "PNG");
  fs::remove(dir.Path() / "fifo");
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
  // A printer that is a FIFO drops the echo; the game goes on.
  const test::ShellRun printing = Talework("--ui plain --printer fifo game", "80\nno\npon\nlook\n", dir);
  EXPECT_EQ(printing.status, 0);
  EXPECT_NE(printing.out.find("TO look\n\n\nI'm in a meadow"), std::string::npos) << printing.out;
}

TEST(FileSafetyTest, MessagesShowControlBytesEscapedAndLongValuesCut) {
  test::TempDir dir;
  CopySample(dir);
  fs::create_directory(dir.Path() / "talework");
  dir.Write("talework/talework.conf", "columns = 80\n\x1b]2;owned\x07 " + std::string(10000, 'x') + "\x9b\n");
  const test::ShellRun settings = Talework("--ui plain game", "", dir);
  EXPECT_EQ(settings.status, 2);
  const std::string settingsError = dir.Read("stderr.txt");
  EXPECT_FALSE(HasControlBytes(settingsError)) << settingsError;
  EXPECT_NE(settingsError.find("found \"\\e]2;owned\\x07 xxx"), std::string::npos) << settingsError;
  EXPECT_LT(settingsError.size(), 400U);
  dir.Write("talework/talework.conf", std::string(100 * 1024, '\n'));  // past the cap: not read
  EXPECT_EQ(Talework("--ui plain game", "", dir).status, 2);
  EXPECT_NE(dir.Read("stderr.txt").find("cannot be read: it is larger than 65536 bytes"), std::string::npos);
  fs::remove(dir.Path() / "talework/talework.conf");

  const test::ShellRun missing = Talework("--ui plain $'no\\x1b[31mwhere\\xc2\\x9b'", "", dir);
  EXPECT_EQ(missing.status, 2);
  EXPECT_FALSE(HasControlBytes(dir.Read("stderr.txt"))) << dir.Read("stderr.txt");

  dir.Write("game/ADV01.DAT", "\"TITLE\"\r\n7\x1b[2J\x7f\r\n");
  const test::ShellRun database = Talework("--ui plain --columns 80 game", "", dir);
  EXPECT_EQ(database.status, 1);
  const std::string databaseError = dir.Read("stderr.txt");
  EXPECT_FALSE(HasControlBytes(databaseError)) << databaseError;
  EXPECT_NE(databaseError.find("found \"7\\e[2J\\x7F\""), std::string::npos) << databaseError;
}

// The program writing to a pipe that nobody reads is blocked outside any wait for the
// player: an ending signal still ends it, by the signal's own default action.
TEST(FileSafetyTest, AnEndingSignalEndsTheProgramWhileItIsBlockedOutsideAWait) {
  test::TempDir dir;
  CopySample(dir);
  std::string input = "80\nno\n";
  for (int i = 0; i < 2000; ++i) input += "look\n";
  dir.Write("input.txt", input);
  int output[2] = {-1, -1};
  ASSERT_EQ(::pipe(output), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(output[1], STDOUT_FILENO);
    const int in = ::open((dir.Path() / "input.txt").c_str(), O_RDONLY);
    ::dup2(in, STDIN_FILENO);
    ::close(output[0]);
    ::execl(TALEWORK_BINARY, TALEWORK_BINARY, "--ui", "plain", (dir.Path() / "game").c_str(), nullptr);
    ::_exit(127);
  }
  ::close(output[1]);
  // Wait until the pipe is full: the program has stopped writing.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ::kill(child, SIGTERM);
  int status = 0;
  pid_t ended = 0;
  for (int tries = 0; tries < 200 && ended == 0; ++tries) {
    ended = ::waitpid(child, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "SIGTERM did not end a program blocked on its output";
  }
  ::close(output[0]);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

// A second ending signal ends the program at once, even where the first one is still
// waiting for the program to reach a wait (the hard end after a second is held off here).
TEST(FileSafetyTest, ASecondEndingSignalEndsTheProgramAtOnce) {
  int ready[2] = {-1, -1};
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SignalWatch watch(false);
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    sigprocmask(SIG_BLOCK, &alarm, nullptr);
    [[maybe_unused]] const ssize_t written = ::write(ready[1], "r", 1);
    for (;;) ::pause();  // busy elsewhere, never in a wait
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(child, SIGINT);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the first signal alone ended it";
  ::kill(child, SIGINT);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
}

}  // namespace
}  // namespace talework
