// The window front-end on a virtual X display (Xvfb), driven with synthetic key events
// (xdotool) as a player would drive it. Skipped where Xvfb or xdotool are not installed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "frontends/ScreenImage.h"
#include "host/Png.h"
#include "screen/ScreenGrid.h"
#include "support/TestEngine.h"

namespace talework {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts `command` through the shell in `directory` with `display`; returns its process id.
pid_t Start(const std::string& command, const fs::path& directory, const std::string& display) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("DISPLAY", display.c_str(), 1);
    // SDL and the X libraries keep some memory to the end of the process; that is not ours.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 200; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(50ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -2;
}

bool WaitFor(const fs::path& file) {
  for (int i = 0; i < 200; ++i) {
    std::error_code error;
    if (fs::exists(file, error) && fs::file_size(file, error) > 0) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

void Keys(const std::string& display, const std::string& arguments) {
  const std::string command = "DISPLAY=" + display + " xdotool " + arguments + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TALEWORK_HAS_WINDOW) GTEST_SKIP() << "built without the window front-end";
    if (!Installed("Xvfb") || !Installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    display_ = ":" + std::to_string(50 + ::getpid() % 400);
    xvfb_ = Start("Xvfb " + display_ + " -screen 0 1024x768x24 -nolisten tcp", dir_.Path(), display_);
    for (int i = 0;
         i < 100 &&
         std::system(("DISPLAY=" + display_ + " xdotool getmouselocation >/dev/null 2>&1").c_str()) != 0;
         ++i) {
      std::this_thread::sleep_for(50ms);
    }
  }
  void TearDown() override {
    if (xvfb_ > 0) {
      ::kill(xvfb_, SIGTERM);
      Wait(xvfb_);
    }
  }

  test::TempDir dir_;
  std::string display_;
  pid_t xvfb_ = -1;
};

TEST_F(WindowTest, PlaysTheSampleGameWithKeysAndTakesAScreenshot) {
  const fs::path game = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "sample";
  const fs::path pictures = dir_.Path() / "Pictures";  // where F12 is to write the screenshot
  fs::create_directory(pictures);
  const pid_t talework = Start("env XDG_PICTURES_DIR='" + pictures.string() + "' '" + TALEWORK_BINARY +
                                   "' --ui window --seed 1 '" + game.string() + "'",
                               dir_.Path(), display_);
  Keys(display_, "search --sync --name talework");
  Keys(display_, "type --delay 20 40");
  Keys(display_, "key Return");
  std::this_thread::sleep_for(500ms);
  Keys(display_, "key space");  // the sample game's title stays until a key
  std::this_thread::sleep_for(500ms);
  Keys(display_, "type --delay 20 no");  // then it offers a saved game
  Keys(display_, "key Return");
  std::this_thread::sleep_for(500ms);
  Keys(display_, "type --delay 20 look");
  Keys(display_, "key Return");
  std::this_thread::sleep_for(500ms);
  Keys(display_, "key F12");
  const fs::path shot = pictures / "talework-0001.png";
  ASSERT_TRUE(WaitFor(shot));
  std::this_thread::sleep_for(200ms);
  ::kill(talework, SIGTERM);  // SDL turns it into a window close: the input has ended
  EXPECT_EQ(Wait(talework), 0);

  const std::optional<RgbImage> image = ReadPng(shot.string());
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 320);
  ASSERT_EQ(image->height, 200);
  // The typed command stands in the text window (rows 21 to 24, pixel rows 160 to 199).
  int lit = 0;
  for (int y = 160; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) lit += image->At(x, y) != 0 ? 1 : 0;
  }
  EXPECT_GT(lit, 20);
  // The room picture fills the picture area: the meadow's trees in palette 1's cyan (colour 3).
  int cyan = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 320; ++x) cyan += image->At(x, y) == 0x00AAAA ? 1 : 0;
  }
  EXPECT_GT(cyan, 1000);
}

// Whether text row `row` (from 1) of a 40-column screenshot shows `text` from column 1:
// every pixel of columns 1 to 39 lit exactly where the font draws the text (column 40 is
// where a key wait's mark goes).
bool ShowsRow(const RgbImage& image, int row, const std::string& text) {
  ScreenGrid grid(40);
  grid.Write(text);
  const RgbImage expected = RenderText(grid);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 312; ++x) {
      if ((expected.At(x, y) != 0) != (image.At(x, (row - 1) * 8 + y) != 0)) return false;
    }
  }
  return true;
}

bool ShowsInTextWindow(const RgbImage& image, const std::string& text) {
  for (int row = 21; row <= 24; ++row) {
    if (ShowsRow(image, row, text)) return true;
  }
  return false;
}

// Whether the cell of the key wait's mark (row 24, column 40) has anything lit.
bool MarkShown(const RgbImage& image) {
  for (int y = 184; y < 192; ++y) {
    for (int x = 312; x < 320; ++x) {
      if (image.At(x, y) != 0) return true;
    }
  }
  return false;
}

class WindowPlayTest : public WindowTest {
 protected:
  void StartGame() {
    const fs::path game = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "sample";
    fs::create_directory(pictures_);
    talework_ = Start("env XDG_PICTURES_DIR='" + pictures_.string() + "' '" + TALEWORK_BINARY +
                          "' --ui window --seed 1 '" + game.string() + "'",
                      dir_.Path(), display_);
    Keys(display_, "search --sync --name talework");
  }
  // F12, and the screenshot it wrote.
  RgbImage Shot() {
    Keys(display_, "key F12");
    const fs::path shot = pictures_ / ("talework-" + std::to_string(10001 + shots_++).substr(1) + ".png");
    EXPECT_TRUE(WaitFor(shot));
    std::this_thread::sleep_for(100ms);
    return ReadPng(shot.string()).value_or(RgbImage{});
  }

  fs::path pictures_ = dir_.Path() / "Pictures";
  pid_t talework_ = -1;
  int shots_ = 0;
};

// How long the game is given to reach its next wait before a key that is to end that wait: a
// key pressed earlier counts as typed ahead. Generous, for a loaded machine under the sanitizers.
constexpr auto kSettle = 1000ms;

TEST_F(WindowPlayTest, KeyWaitsShowAMarkKeepTypedAheadKeysAndPageUpShowsEarlierRows) {
  StartGame();
  Keys(display_, "type --delay 20 40");
  Keys(display_, "key Return");
  std::this_thread::sleep_for(kSettle * 2);
  EXPECT_TRUE(MarkShown(Shot())) << "the title's key wait";
  // The window's title names the game once its database is loaded.
  Keys(display_, "search --sync --name 'COTTAGE - talework'");
  Keys(display_, "key space");
  std::this_thread::sleep_for(kSettle);
  EXPECT_FALSE(MarkShown(Shot())) << "the mark goes with the wait";
  // The answer and a command typed at once: the command comes before the waits can be seen.
  // All in one burst (no delay between the keys), so that the game cannot reach its waits
  // between them.
  Keys(display_, "type --delay 0 'no\rlook\r'");
  std::this_thread::sleep_for(kSettle * 2);
  EXPECT_TRUE(MarkShown(Shot()));
  Keys(display_, "key space");
  std::this_thread::sleep_for(kSettle);
  Keys(display_, "key space");
  std::this_thread::sleep_for(kSettle);
  EXPECT_TRUE(ShowsInTextWindow(Shot(), "Pip, I WANT YOU TO look"));

  bool shown = false;  // a page further back each time, until the start-up question
  for (int page = 0; page < 6 && !shown; ++page) {
    Keys(display_, "key Page_Up");
    shown = ShowsInTextWindow(Shot(), "How many columns? 40");
  }
  EXPECT_TRUE(shown);
  Keys(display_,
       "search --name talework mousemove --window %1 100 100 click --repeat 10 5");  // the wheel: forward to
                                                                                     // the live rows
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(ShowsInTextWindow(Shot(), "How many columns? 40"));

  ::kill(talework_, SIGHUP);  // at a key wait
  EXPECT_EQ(Wait(talework_), 0);
}

TEST_F(WindowPlayTest, AnInterruptAtAPromptClosesTheWindow) {
  StartGame();
  Keys(display_, "type --delay 20 80");
  Keys(display_, "key Return");
  std::this_thread::sleep_for(700ms);
  ::kill(talework_, SIGINT);
  EXPECT_EQ(Wait(talework_), 0);
  EXPECT_NE(std::system(("DISPLAY=" + display_ + " xdotool search --name talework >/dev/null 2>&1").c_str()),
            0);
}

TEST_F(WindowTest, TabCompletesAndCtrlZTakesTheCommandBack) {
  const fs::path game = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "sample";
  const pid_t talework =
      Start("'" + std::string(TALEWORK_BINARY) + "' --ui window --columns 80 --seed 1 --transcript '" +
                (dir_.Path() / "transcript.txt").string() + "' '" + game.string() + "'",
            dir_.Path(), display_);
  Keys(display_, "search --sync --name talework");
  std::this_thread::sleep_for(500ms);
  Keys(display_, "type --delay 20 no");
  Keys(display_, "key Return");
  std::this_thread::sleep_for(300ms);
  Keys(display_, "type --delay 20 inv");
  Keys(display_, "key Tab Return");  // completed to the one verb that begins so
  std::this_thread::sleep_for(300ms);
  Keys(display_, "key ctrl+z");  // the command taken back: the room is shown again
  std::this_thread::sleep_for(500ms);
  ::kill(talework, SIGTERM);
  EXPECT_EQ(Wait(talework), 0);

  const std::string transcript = dir_.Read("transcript.txt");
  const std::size_t inventory = transcript.find("Pip, I WANT YOU TO inventory\n");
  ASSERT_NE(inventory, std::string::npos) << transcript;
  const std::size_t undo = transcript.find("Pip, I WANT YOU TO #UNDO\n", inventory);
  ASSERT_NE(undo, std::string::npos) << transcript;
  EXPECT_NE(transcript.find("I'm in a meadow", undo), std::string::npos) << transcript;
}

}  // namespace
}  // namespace talework
