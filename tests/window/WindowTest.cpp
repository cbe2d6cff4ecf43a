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

#include "platform/Png.h"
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

}  // namespace
}  // namespace talework
