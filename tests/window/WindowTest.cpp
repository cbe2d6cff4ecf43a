// The window front-end on a virtual X display (Xvfb), driven with synthetic key events
// (xdotool) as a player would drive it. Skipped where Xvfb or xdotool are not installed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "frontends/ReadingFrame.h"
#include "frontends/ReadingTheme.h"
#include "frontends/ScreenImage.h"
#include "host/Png.h"
#include "screen/FrameFit.h"
#include "screen/ScreenGrid.h"
#include "screen/ShotScale.h"
#include "support/TestEngine.h"
#include "support/VirtualDisplay.h"

namespace talework {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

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

// The screen (`width` pixels wide, 200 high) from an F12 shot of the classic view, which
// shows it 4:3 at kShotWidth x kShotHeight: each pixel taken from the middle of where the
// shot shows it, which lies wholly within it even where the shot splits pixels.
RgbImage ScreenPixels(const RgbImage& shot, int width = 320) {
  RgbImage screen{width, 200, {}};
  if (shot.width != kShotWidth || shot.height != kShotHeight) return RgbImage{};
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t colour =
          shot.At((2 * x + 1) * kShotWidth / (2 * width), (2 * y + 1) * kShotHeight / (2 * 200));
      screen.rgb.insert(screen.rgb.end(),
                        {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                         static_cast<std::uint8_t>(colour)});
    }
  }
  return screen;
}

std::uint32_t Big32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  }
  return value;
}

// The window named talework as the X server shows it (xwd's dump of a 24-bit TrueColor
// window: a header of big-endian words, its colours, then 32-bit pixels), or an empty image.
RgbImage WindowPixels(const std::string& display, const fs::path& file) {
  const std::string command = "DISPLAY=" + display + " xwd -silent -id \"$(DISPLAY=" + display +
                              " xdotool search --name talework | head -n 1)\" -out '" + file.string() + "'";
  if (std::system(command.c_str()) != 0) return RgbImage{};
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::uint32_t headerSize = Big32(bytes, 0);
  const auto width = static_cast<int>(Big32(bytes, 16));
  const auto height = static_cast<int>(Big32(bytes, 20));
  const std::uint32_t byteOrder = Big32(bytes, 28);
  const std::uint32_t bitsPerPixel = Big32(bytes, 44);
  const std::uint32_t bytesPerLine = Big32(bytes, 48);
  const std::uint32_t colours = Big32(bytes, 76);
  const std::size_t pixels = headerSize + colours * 12;
  if (bitsPerPixel != 32 || bytes.size() < pixels + static_cast<std::size_t>(bytesPerLine) * height) {
    return RgbImage{};
  }
  RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at =
          pixels + static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(x) * 4;
      std::uint32_t value = Big32(bytes, at);
      if (byteOrder == 0) value = __builtin_bswap32(value);  // least significant byte first
      image.rgb.insert(image.rgb.end(),
                       {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                        static_cast<std::uint8_t>(value)});
    }
  }
  return image;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TALEWORK_HAS_WINDOW) GTEST_SKIP() << "built without the window front-end";
    if (!test::Installed("Xvfb") || !test::Installed("xdotool"))
      GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const test::VirtualDisplay display = test::StartVirtualDisplay(screenSize_ + "x24");
    ASSERT_GT(display.pid, 0) << "Xvfb did not start";
    display_ = display.name;
    xvfb_ = display.pid;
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
  std::string screenSize_ = "1024x768";  // of the virtual display
  pid_t xvfb_ = -1;
};

TEST_F(WindowTest, PlaysTheSampleGameWithKeysAndTakesAScreenshot) {
  const fs::path game = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "sample";
  const fs::path pictures = dir_.Path() / "Pictures";  // where F12 is to write the screenshot
  fs::create_directory(pictures);
  const pid_t talework =
      test::StartOnDisplay("env XDG_PICTURES_DIR='" + pictures.string() + "' '" + TALEWORK_BINARY +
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

  const std::optional<RgbImage> shown = ReadPng(shot.string());
  ASSERT_TRUE(shown.has_value());
  // The screen as the player sees it, 4:3, whatever the window's size.
  ASSERT_EQ(shown->width, kShotWidth);
  ASSERT_EQ(shown->height, kShotHeight);
  EXPECT_EQ(shown->width * 3, shown->height * 4);
  EXPECT_LT(fs::file_size(shot), 1600u * 1200u * 3u / 20u) << "compressed";
  const std::optional<RgbImage> image = ScreenPixels(*shown);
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

// Whether text row `row` (from 1) of a screenshot shows `text` from column 1: every pixel
// of columns 1 to 39 (or, with `prefix`, of the text's columns) lit exactly where the font
// draws the text (column 40 is where a key wait's mark goes).
bool ShowsRow(const RgbImage& image, int row, const std::string& text, bool prefix = false) {
  ScreenGrid grid(image.width / 8);
  grid.Write(text);
  const RgbImage expected = RenderText(grid);
  const int width = prefix ? static_cast<int>(text.size()) * 8 : 312;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((expected.At(x, y) != 0) != (image.At(x, (row - 1) * 8 + y) != 0)) return false;
    }
  }
  return true;
}

bool ShowsOnScreen(const RgbImage& image, const std::string& text) {
  for (int row = 1; row <= 24; ++row) {
    if (ShowsRow(image, row, text)) return true;
  }
  return false;
}

// The pixels of rows `top` to `bottom` (pixel rows) in `colour`.
int CountColour(const RgbImage& image, int top, int bottom, std::uint32_t colour) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < image.width; ++x) count += image.At(x, y) == colour ? 1 : 0;
  }
  return count;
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

// How long the game is given to reach its next wait before a key that is to end that wait: a
// key pressed earlier counts as typed ahead. Generous, for a loaded machine under the sanitizers.
constexpr auto kSettle = 1000ms;

class WindowPlayTest : public WindowTest {
 protected:
  // Starts the sample game in the window, with `options` and the environment `environment`
  // (NAME=value ...); what it says on standard error goes to the file "stderr".
  void StartGame(const std::string& options = "", const std::string& environment = "") {
    const fs::path game = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "sample";
    fs::create_directory(pictures_);
    talework_ = test::StartOnDisplay("env XDG_PICTURES_DIR='" + pictures_.string() + "' " + environment +
                                         " '" + TALEWORK_BINARY + "' --ui window --seed 1 " + options + " '" +
                                         game.string() + "' 2>stderr",
                                     dir_.Path(), display_);
    Keys(display_, "search --sync --name talework");
  }
  // Starts the game and answers "How many columns" with 40: the title waits for a key.
  void StartInForty(const std::string& options = "", const std::string& environment = "") {
    StartGame(options, environment);
    Keys(display_, "type --delay 20 40");
    Keys(display_, "key Return");
    std::this_thread::sleep_for(kSettle * 2);
  }
  // From the title's key wait: declines the saved game and lets the first room be shown.
  void LeaveTheTitle() {
    Keys(display_, "key space");
    Keys(display_, "type --delay 20 'no\r'");
    std::this_thread::sleep_for(kSettle * 2);
  }
  // F12 in the classic view: the screen it shows, pixel for pixel.
  RgbImage Screen(int width = 320) { return ScreenPixels(Shot(), width); }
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

TEST_F(WindowPlayTest, KeyWaitsShowAMarkKeepTypedAheadKeysAndPageUpShowsEarlierRows) {
  StartInForty();
  EXPECT_TRUE(MarkShown(Screen())) << "the title's key wait";
  // The window's title names the game once its database is loaded.
  Keys(display_, "search --sync --name 'COTTAGE - talework'");
  Keys(display_, "key space");
  std::this_thread::sleep_for(kSettle);
  EXPECT_FALSE(MarkShown(Screen())) << "the mark goes with the wait";
  // The answer and a command typed at once: the command comes before the waits can be seen.
  // All in one burst (no delay between the keys), so that the game cannot reach its waits
  // between them.
  Keys(display_, "type --delay 0 'no\rlook\r'");
  std::this_thread::sleep_for(kSettle * 2);
  EXPECT_TRUE(MarkShown(Screen()));
  Keys(display_, "key space");
  std::this_thread::sleep_for(kSettle);
  Keys(display_, "key space");
  std::this_thread::sleep_for(kSettle);
  EXPECT_TRUE(ShowsInTextWindow(Screen(), "Pip, I WANT YOU TO look"));

  bool shown = false;  // a page further back each time, until the start-up question
  for (int page = 0; page < 6 && !shown; ++page) {
    Keys(display_, "key Page_Up");
    shown = ShowsOnScreen(Screen(), "How many columns? 40");
  }
  EXPECT_TRUE(shown);
  Keys(display_,
       "search --name talework mousemove --window %1 100 100 click --repeat 10 5");  // the wheel: forward to
                                                                                     // the live rows
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(ShowsOnScreen(Screen(), "How many columns? 40"));

  ::kill(talework_, SIGHUP);  // at a key wait
  EXPECT_EQ(Wait(talework_), 0);
}

// 40-column play: the rows looked back at cover the picture, a screenful at a time, and
// another key brings the game's screen back exactly.
TEST_F(WindowPlayTest, PageUpShowsWholeScreensOfRowsOverThePictureAndAKeyTheScreenAgain) {
  StartInForty();
  LeaveTheTitle();
  for (int wait = 0; wait < 4 && MarkShown(Screen()); ++wait) {
    Keys(display_, "key space");
    std::this_thread::sleep_for(kSettle);
  }
  // Enough rows for two screenfuls; each command's reply ends at the page break before
  // the prompt.
  for (const char* line : {"look\r", "i\r", "look\r", "i\r", "look\r", "i\r", "look\r"}) {
    Keys(display_, std::string("type --delay 20 '") + line + "'");
    std::this_thread::sleep_for(kSettle);
    Keys(display_, "key space");
    std::this_thread::sleep_for(kSettle);
  }
  for (int wait = 0; wait < 4 && MarkShown(Screen()); ++wait) {
    Keys(display_, "key space");
    std::this_thread::sleep_for(kSettle);
  }
  const RgbImage live = Screen();
  constexpr std::uint32_t kCyan = 0x00AAAA;  // the meadow's trees
  ASSERT_GT(CountColour(live, 0, 160, kCyan), 1000);
  Keys(display_, "key Page_Up");
  std::this_thread::sleep_for(300ms);
  const RgbImage latest = Screen();
  EXPECT_EQ(CountColour(latest, 0, 160, kCyan), 0) << "the picture is covered";
  EXPECT_TRUE(ShowsRow(latest, 25, "\x18 20 of", true))
      << "the latest screenful, the live rows at its bottom";
  EXPECT_TRUE(ShowsOnScreen(latest, "Pip, I WANT YOU TO look"));
  Keys(display_, "key Page_Up");
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(ShowsRow(Screen(), 25, "\x18 44 of", true)) << "a screenful further";
  Keys(display_, "key Escape");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Screen().rgb, live.rgb) << "the game's screen as it was";
  ::kill(talework_, SIGTERM);
  EXPECT_EQ(Wait(talework_), 0);
}

// The window's own hint under the game-over question, never in the transcript; #UNDO takes
// it away with the fatal command.
TEST_F(WindowPlayTest, AfterADeathRow25SaysHowToTakeTheCommandBack) {
  StartGame("--columns 80 --transcript transcript.txt");
  Keys(display_, "type --delay 20 'no\re\rtake brass key\rw\runlock door with key\rn\rd\r'");
  std::this_thread::sleep_for(kSettle);
  const std::string hint = "#UNDO takes back the last command";
  EXPECT_FALSE(ShowsRow(Screen(640), 25, hint, true));
  Keys(display_, "type --delay 20 'n\r'");  // into the pit
  std::this_thread::sleep_for(kSettle);
  EXPECT_TRUE(ShowsRow(Screen(640), 25, hint, true));
  Keys(display_, "key ctrl+z");
  std::this_thread::sleep_for(kSettle);
  EXPECT_FALSE(ShowsRow(Screen(640), 25, hint, true));
  ::kill(talework_, SIGTERM);
  EXPECT_EQ(Wait(talework_), 0);
  const std::string transcript = dir_.Read("transcript.txt");
  EXPECT_NE(transcript.find("Do you want to play again?"), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find(hint), std::string::npos) << transcript;
}

// The frame keeps a margin from the window's edge, at whole multiples too, and so does the
// reading view's text.
TEST_F(WindowPlayTest, NothingTouchesTheWindowsEdge) {
  for (const std::string scale : {"aspect", "integer"}) {
    StartGame("--scale " + scale + " --columns 40");
    std::this_thread::sleep_for(kSettle * 2);  // the title picture fills the screen
    const RgbImage window = WindowPixels(display_, dir_.Path() / "window.xwd");
    ASSERT_GT(window.width, 2 * kLeastFrameMargin) << scale;
    int edge = 0;
    int inside = 0;
    for (int y = 0; y < window.height; ++y) {
      for (int x = 0; x < window.width; ++x) {
        const bool margin = x < kLeastFrameMargin || y < kLeastFrameMargin ||
                            x >= window.width - kLeastFrameMargin || y >= window.height - kLeastFrameMargin;
        (margin ? edge : inside) += window.At(x, y) != 0 ? 1 : 0;
      }
    }
    EXPECT_EQ(edge, 0) << scale;
    EXPECT_GT(inside, 10000) << scale;
    if (scale == "aspect") {
      Keys(display_, "key space");
      Keys(display_, "type --delay 20 'no\r'");
      std::this_thread::sleep_for(kSettle * 2);
      Keys(display_, "key F2");
      std::this_thread::sleep_for(kSettle);
      const RgbImage reading = WindowPixels(display_, dir_.Path() / "window.xwd");
      const std::uint32_t background = ColoursOf(PaneTheme::Light).background;
      int unlike = 0;
      for (int y = 0; y < reading.height; ++y) {
        for (const int x :
             {0, 1, 2, 3, reading.width - 4, reading.width - 3, reading.width - 2, reading.width - 1}) {
          unlike += reading.At(x, y) != background ? 1 : 0;
        }
      }
      for (int y = reading.height - 4; y < reading.height; ++y) {
        for (int x = 0; x < reading.width; ++x) unlike += reading.At(x, y) != background ? 1 : 0;
      }
      EXPECT_EQ(unlike, 0) << "the reading view's sides and foot";
    }
    ::kill(talework_, SIGTERM);
    EXPECT_EQ(Wait(talework_), 0);
  }
}

TEST_F(WindowPlayTest, ALetterTypedAtAKeyWaitBeginsTheNextLine) {
  StartInForty("--transcript transcript.txt");
  ASSERT_TRUE(MarkShown(Screen())) << "the title's key wait";
  // The answer typed over the title's wait, then a command typed over the room's waits:
  // each wait ends on a letter and keeps it.
  Keys(display_, "type --delay 20 'no\r'");
  std::this_thread::sleep_for(kSettle * 2);
  ASSERT_TRUE(MarkShown(Screen()));
  Keys(display_, "type --delay 20 'examine boat\r'");
  std::this_thread::sleep_for(kSettle * 2);
  ::kill(talework_, SIGTERM);
  EXPECT_EQ(Wait(talework_), 0);
  const std::string transcript = dir_.Read("transcript.txt");
  EXPECT_NE(transcript.find("Want to use your old saved game ? no\n"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("Pip, I WANT YOU TO examine boat\n"), std::string::npos) << transcript;
}

TEST_F(WindowPlayTest, AMachineWithoutSoundBeepsSilentlyAndSaysNothing) {
  // ALSA on a machine without a sound card: the page breaks of 40-column play beep.
  StartInForty("", "SDL_AUDIODRIVER=alsa");
  LeaveTheTitle();
  ASSERT_TRUE(MarkShown(Screen()));
  Keys(display_, "key space");
  std::this_thread::sleep_for(kSettle);
  ::kill(talework_, SIGTERM);
  EXPECT_EQ(Wait(talework_), 0);
  EXPECT_EQ(dir_.Read("stderr"), "");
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
  const pid_t talework = test::StartOnDisplay(
      "'" + std::string(TALEWORK_BINARY) + "' --ui window --columns 80 --seed 1 --transcript '" +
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

// Closed mid-game, the window offers the game kept at its last prompt: Enter (Yes) brings
// the screen back as it was.
TEST_F(WindowTest, AGameClosedMidGameComesBackAsItStood) {
  const fs::path game = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "sample";
  const auto run = [&](const std::string& shot) {
    return test::StartOnDisplay("'" + std::string(TALEWORK_BINARY) +
                                    "' --ui window --columns 80 --seed 1 --screenshot '" +
                                    (dir_.Path() / shot).string() + "' '" + game.string() + "'",
                                dir_.Path(), display_);
  };
  pid_t talework = run("closed.png");
  Keys(display_, "search --sync --name talework");
  std::this_thread::sleep_for(500ms);
  Keys(display_, "type --delay 20 no");
  Keys(display_, "key Return");
  std::this_thread::sleep_for(300ms);
  Keys(display_, "type --delay 20 look");
  Keys(display_, "key Return");
  // Kept once its prompt is shown: the kept screen holds the line typed.
  const fs::path kept = fs::path(std::getenv("XDG_DATA_HOME")) / "talework" / "autosave";
  const auto keptLook = [&kept] {
    std::error_code error;
    for (fs::directory_iterator entry(kept, error), end; !error && entry != end; entry.increment(error)) {
      std::ifstream in(entry->path(), std::ios::binary);
      if (std::string((std::istreambuf_iterator<char>(in)), {}).find("Pip, I WANT YOU TO look") !=
          std::string::npos)
        return true;
    }
    return false;
  };
  for (int i = 0; i < 300 && !keptLook(); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(keptLook());
  ::kill(talework, SIGTERM);
  EXPECT_EQ(Wait(talework), 0);

  talework = run("again.png");
  Keys(display_, "search --sync --name talework");
  std::this_thread::sleep_for(500ms);
  Keys(display_, "key Return");  // "Continue where you left off? (Y/n)": Yes
  std::this_thread::sleep_for(500ms);
  ::kill(talework, SIGTERM);
  EXPECT_EQ(Wait(talework), 0);
  EXPECT_EQ(dir_.Read("again.png"), dir_.Read("closed.png"));
  EXPECT_FALSE(dir_.Read("closed.png").empty());
}

// The reading view (F2), as a player meets it.
class ReadingViewTest : public WindowPlayTest {
 protected:
  const PaneColours colours_ = ColoursOf(PaneTheme::Light);  // the reading view's first theme

  std::string Transcript() const { return dir_.Path() / "transcript.txt"; }
  std::string Read(const std::string& name) const { return dir_.Read(name); }
};

// The pixels of `region` of `image` within `tolerance` of `colour` in each channel.
int CountNear(const RgbImage& image, const PaneRect& region, std::uint32_t colour, int tolerance) {
  int count = 0;
  for (int y = std::max(0, region.y); y < std::min(image.height, region.y + region.height); ++y) {
    for (int x = std::max(0, region.x); x < std::min(image.width, region.x + region.width); ++x) {
      const std::uint32_t at = image.At(x, y);
      bool near = true;
      for (const int shift : {0, 8, 16}) {
        near = near && std::abs(static_cast<int>((at >> shift) & 0xFF) -
                                static_cast<int>((colour >> shift) & 0xFF)) <= tolerance;
      }
      count += near ? 1 : 0;
    }
  }
  return count;
}

// Where a reading view screenshot shows the picture: what is not the pane's background at
// the top of the window (the sample game's pictures have a dark sky).
PaneRect PictureRect(const RgbImage& image, std::uint32_t background) {
  PaneRect rect;
  while (rect.height < image.height && image.At(image.width / 2, rect.height) != background) ++rect.height;
  while (rect.x < image.width && image.At(rect.x, 1) == background) ++rect.x;
  int right = image.width;
  while (right > rect.x && image.At(right - 1, 1) == background) --right;
  rect.width = right - rect.x;
  return rect;
}

TEST_F(ReadingViewTest, F2SwitchesViewsMidLineAndBackAndThePictureIsTheClassicScreensPixels) {
  StartInForty("--transcript '" + Transcript() + "'");
  Keys(display_, "key space");  // the title
  std::this_thread::sleep_for(kSettle);
  Keys(display_, "type --delay 20 no");
  Keys(display_, "key Return");
  std::this_thread::sleep_for(kSettle * 2);
  for (int wait = 0; wait < 4 && MarkShown(Screen()); ++wait) {  // the classic view's page breaks
    Keys(display_, "key space");
    std::this_thread::sleep_for(kSettle);
  }
  Keys(display_, "type --delay 20 lo");
  std::this_thread::sleep_for(300ms);
  Keys(display_, "key F2");  // in the middle of the line: it goes on in the reading view
  std::this_thread::sleep_for(300ms);
  Keys(display_, "type --delay 20 ok");
  Keys(display_, "key Return");
  std::this_thread::sleep_for(kSettle);
  Keys(display_, "type --delay 20 e");  // to the shed: a new picture
  Keys(display_, "key Return");
  std::this_thread::sleep_for(kSettle);
  const RgbImage reading = Shot();
  Keys(display_, "key F2");
  std::this_thread::sleep_for(kSettle);
  const RgbImage classic = Screen();
  ::kill(talework_, SIGTERM);
  EXPECT_EQ(Wait(talework_), 0);

  ASSERT_EQ(classic.width, 320);
  ASSERT_GT(reading.width, 320);
  const PaneRect picture = PictureRect(reading, colours_.background);
  ASSERT_GT(picture.width, 320);
  EXPECT_NEAR(picture.width * 3, picture.height * 5, 8) << "the 4:3 shape of the screen";
  // Every pixel of scan lines 0 to 159, sampled at the middle of where it is shown.
  int exact = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int shownX = picture.x + (2 * x + 1) * picture.width / 640;
      const int shownY = picture.y + (2 * y + 1) * picture.height / 320;
      exact += reading.At(shownX, shownY) == classic.At(x, y) ? 1 : 0;
    }
  }
  EXPECT_GT(exact, 320 * 160 * 97 / 100);
  // The pane below it: the text in its own colour.
  const PaneRect pane{0, picture.height, reading.width, reading.height - picture.height};
  EXPECT_GT(CountNear(reading, pane, colours_.text, 8), 300);

  const std::string transcript = Read("transcript.txt");
  const std::size_t look = transcript.find("Pip, I WANT YOU TO look");
  ASSERT_NE(look, std::string::npos) << transcript;
  const std::size_t east = transcript.find("Pip, I WANT YOU TO e", look);
  ASSERT_NE(east, std::string::npos) << transcript;
  EXPECT_NE(transcript.find("garden shed", east), std::string::npos) << transcript;
}

TEST_F(ReadingViewTest, APageBreakTakesNoKeyWhileTheTextFitsAndAKeyWaitSaysSo) {
  StartInForty("--view reading --transcript '" + Transcript() + "'");
  const RgbImage title = Shot();
  const PaneRect bottom{0, title.height * 3 / 4, title.width, title.height / 4};
  EXPECT_GT(CountNear(title, bottom, colours_.accent, 8), 40) << "\"press a key\" at the title";
  Keys(display_, "key space");
  std::this_thread::sleep_for(kSettle);
  // The introduction and the meadow fill the classic text window more than once; here the
  // game reaches the prompt without a key, so the command is typed at the prompt.
  Keys(display_, "type --delay 20 no");
  Keys(display_, "key Return");
  std::this_thread::sleep_for(kSettle * 2);
  Keys(display_, "type --delay 20 look");
  Keys(display_, "key Return");
  std::this_thread::sleep_for(kSettle);
  ::kill(talework_, SIGTERM);
  EXPECT_EQ(Wait(talework_), 0);
  const std::string transcript = Read("transcript.txt");
  const std::size_t look = transcript.find("Pip, I WANT YOU TO look");
  ASSERT_NE(look, std::string::npos) << transcript;
  EXPECT_NE(transcript.find("I'm in a meadow", look), std::string::npos) << transcript;
}

class ReadingViewSizesTest : public ReadingViewTest {
 protected:
  ReadingViewSizesTest() { screenSize_ = "3900x2200"; }
};

TEST_F(ReadingViewSizesTest, ATinyAndAHugeWindowAndTheFontsExtremesAreSurvived) {
  StartInForty("--view reading");
  Keys(display_, "key space");
  std::this_thread::sleep_for(kSettle);
  Keys(display_, "type --delay 20 no");
  Keys(display_, "key Return");
  std::this_thread::sleep_for(kSettle * 2);
  struct Size {
    int width;
    int height;
  };
  for (const Size size : {Size{200, 150}, Size{3840, 2160}}) {
    const std::string dimensions = std::to_string(size.width) + " " + std::to_string(size.height);
    Keys(display_, "search --name talework windowsize --sync %1 " + dimensions);
    std::this_thread::sleep_for(300ms);
    Keys(display_, "type --delay 20 look");
    Keys(display_, "key Return");
    std::this_thread::sleep_for(kSettle);
    for (const char* key : {"ctrl+plus", "ctrl+minus"}) {
      for (int i = 0; i < 20; ++i) Keys(display_, std::string("key ") + key);
      std::this_thread::sleep_for(300ms);
      const RgbImage shot = Shot();
      EXPECT_EQ(shot.width, size.width) << dimensions << " " << key;
      EXPECT_EQ(shot.height, size.height) << dimensions << " " << key;
      if (size.width > 1000) {
        // The pane's text, beside the picture in a window this wide (small glyphs are mostly
        // their smoothed edges).
        const PaneRect pane{size.width * 6 / 10, 0, size.width * 4 / 10, size.height};
        EXPECT_GT(CountNear(shot, pane, colours_.text, 0x60), 100) << dimensions << " " << key;
      }
    }
  }
  ::kill(talework_, SIGTERM);
  EXPECT_EQ(Wait(talework_), 0);
}

TEST_F(ReadingViewTest, WithoutItsFontTheWindowSaysSoAndShowsTheClassicView) {
  StartInForty("--view reading", "TALEWORK_READING_FONT=/nonexistent/font.ttf");
  EXPECT_EQ(Shot().width, kShotWidth);
  Keys(display_, "key F2");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Shot().width, kShotWidth);
  ::kill(talework_, SIGTERM);
  EXPECT_EQ(Wait(talework_), 0);
  const std::string said = Read("stderr");
  EXPECT_NE(said.find("fonts-dejavu-core"), std::string::npos) << said;
  EXPECT_NE(said.find("classic view"), std::string::npos) << said;
}

}  // namespace
}  // namespace talework

namespace talework {
namespace {

// The map (F3), as a player meets it: over the screen, only the rooms the player has been in.
class WindowMapTest : public WindowPlayTest {
 protected:
  // Starts Gullrock in 80 columns with `lines` replayed, and gives it time to play them.
  void StartGullrock(const std::string& lines) {
    dir_.Write("replay.txt", lines);
    const fs::path game = fs::path(TALEWORK_BINARY).parent_path() / "games" / "gullrock";
    fs::create_directory(pictures_);
    talework_ =
        test::StartOnDisplay("env XDG_PICTURES_DIR='" + pictures_.string() + "' '" + TALEWORK_BINARY +
                                 "' --ui window --columns 80 --seed 1 --save-dir . --replay replay.txt '" +
                                 game.string() + "' 2>stderr",
                             dir_.Path(), display_);
    Keys(display_, "search --sync --name talework");
    std::this_thread::sleep_for(kSettle * 3);
  }
  void Stop() {
    ::kill(talework_, SIGTERM);
    EXPECT_EQ(Wait(talework_), 0);
  }
};

// The map's colours (WindowMap.cpp): a room's box, and the player's room.
constexpr std::uint32_t kMapBox = 0xFDF8E8;
constexpr std::uint32_t kMapHere = 0xFFD24A;

int CountExactly(const RgbImage& image, std::uint32_t colour) {
  return CountNear(image, PaneRect{0, 0, image.width, image.height}, colour, 0);
}

TEST_F(WindowMapTest, F3ShowsOnlyTheStartBeforeAndEveryRoomAfterTheWalkthrough) {
  StartGullrock("no\n");
  Keys(display_, "key F3");
  std::this_thread::sleep_for(300ms);
  const RgbImage start = Shot();
  Keys(display_, "key Escape");
  std::this_thread::sleep_for(300ms);
  const RgbImage closed = Shot();
  Keys(display_, "key F2 F3");  // over the reading view too
  std::this_thread::sleep_for(300ms);
  const RgbImage overReading = Shot();
  Stop();
  EXPECT_GT(start.width, 640);  // the window's pixels, not the classic screen's
  const int here = CountExactly(start, kMapHere);
  EXPECT_GT(here, 1000) << "the jetty's box";
  EXPECT_EQ(CountExactly(start, kMapBox), 0) << "no other room";
  EXPECT_EQ(closed.width, 1600) << "the classic screen again, in its 4:3 shape";
  EXPECT_EQ(closed.height, 1200);
  EXPECT_EQ(CountExactly(overReading, kMapHere), here);

  std::ifstream file(fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "gullrock" / "WALKTHROUGH.txt");
  std::string walkthrough(std::istreambuf_iterator<char>(file), {});
  walkthrough.erase(walkthrough.rfind('\n', walkthrough.size() - 2) + 1);  // not the answer to "play again?"
  shots_ = 0;
  fs::remove_all(pictures_);
  StartGullrock("no\n" + walkthrough);
  Keys(display_, "key F3");
  std::this_thread::sleep_for(300ms);
  const RgbImage end = Shot();
  Keys(display_, "key F3");  // F3 closes it too
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Shot().width, 1600);
  Stop();
  // Thirteen rooms: the player's and twelve others, each box as large as the player's (less
  // its label).
  const int hereAfter = CountExactly(end, kMapHere);
  EXPECT_GT(hereAfter, 500);
  EXPECT_GT(CountExactly(end, kMapBox), 12 * hereAfter * 3 / 4);
  EXPECT_LT(CountExactly(end, kMapBox), 12 * hereAfter * 5 / 4);
}

}  // namespace
}  // namespace talework
