// Pictures in pixels, as a terminal sees them: talework runs on a pty whose other side is a
// fake terminal that answers the start-up questions as a Sixel terminal, as kitty, or not
// at all, presses keys when the screen has been still a while, and keeps every byte
// talework wrote. The picture it was sent is decoded and compared with the screenshot
// talework writes at the end. Also, in tmux, which draws no pixels: half blocks.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "frontends/TerminalPictures.h"
#include "host/Png.h"
#include "support/Shell.h"
#include "support/TestEngine.h"
#include "terminal/SixelDecode.h"

namespace talework {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kSample = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "sample";

// What the fake terminal answers to the questions (in the order a terminal answers them),
// or nothing.
constexpr const char* kSixelAnswers = "\x1b[6;20;10t\x1b[4;500;800t\x1b[?63;1;2;4;6;9;15;22c";
constexpr const char* kKittyAnswers = "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[4;500;800t\x1b[?62;22c";
constexpr const char* kSilent = "";

struct Played {
  std::string output;        // every byte talework wrote to the terminal
  std::size_t atPrompt = 0;  // how much of it had come when the keys at the prompt were pressed
  int status = -1;
  RgbImage screenshot;
};

// More of the play than the questions' answers.
struct PlayMore {
  int rows = 25;
  std::string options;    // one more option and its value, or nothing
  std::string atPrompt;   // keys pressed at the first prompt, before the end of the input
  int answerDelayMs = 0;  // how long the terminal takes to answer
};

// Plays the sample to its first prompt in 40 columns on an 80-column pty and ends the input.
Played PlayOnFakeTerminal(const test::TempDir& dir, const std::string& answers, const std::string& pictures,
                          const PlayMore& more = {}) {
  Played played;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return played;
  const std::string slave = ::ptsname(master);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(more.rows);
  size.ws_col = 80;  // no pixels: the cell size comes from the answers
  ::ioctl(master, TIOCSWINSZ, &size);
  const fs::path shot = dir.Path() / "shot.png";
  // Each run plays from the start: a game kept by the run before would be offered first.
  std::vector<std::string> arguments = {
      TALEWORK_BINARY, "--ui",   "terminal",      "--columns",    "40",         "--seed", "1",
      "--pictures",    pictures, "--no-autosave", "--screenshot", shot.string()};
  if (!more.options.empty()) {
    arguments.push_back(more.options.substr(0, more.options.find(' ')));
    arguments.push_back(more.options.substr(more.options.find(' ') + 1));
  }
  arguments.push_back(kSample.string());
  // A clean environment: no TMUX, KITTY_WINDOW_ID or TERM_PROGRAM of the terminal running the tests.
  std::vector<std::string> environment = {"TERM=xterm-256color", "LANG=C.UTF-8",
                                          "HOME=" + dir.Path().string()};
  for (const char* kept : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(kept)) environment.push_back(std::string(kept) + "=" + value);
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    const int terminal = ::open(slave.c_str(), O_RDWR);
    ::ioctl(terminal, TIOCSCTTY, 0);
    ::dup2(terminal, 0);
    ::dup2(terminal, 1);
    const int errors = ::open((dir.Path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(errors, 2);
    test::ExecWithEnvironment(std::move(arguments), std::move(environment));
  }
  bool asked = false;
  bool answered = false;
  std::chrono::steady_clock::time_point askedAt;
  bool answeredGame = false;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + 45s;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd fd{master, POLLIN, 0};
    // Still for this long: talework waits for a key.
    const int ready = ::poll(&fd, 1, asked && !answered ? 50 : 700);
    if (ready > 0) {
      std::array<char, 65536> buffer{};
      const ssize_t got = ::read(master, buffer.data(), buffer.size());
      if (got <= 0) break;  // talework has closed the terminal
      played.output.append(buffer.data(), static_cast<std::size_t>(got));
      if (!asked && played.output.find("\x1b[c") != std::string::npos) {
        asked = true;
        askedAt = std::chrono::steady_clock::now();
      }
    }
    if (asked && !answered &&
        std::chrono::steady_clock::now() >= askedAt + std::chrono::milliseconds(more.answerDelayMs)) {
      answered = true;
      if (!answers.empty()) ::write(master, answers.data(), answers.size());
    }
    if (ready > 0 || (asked && !answered)) continue;
    if (ended) continue;
    std::string key = " ";
    if (!answeredGame && played.output.find("saved game ?") != std::string::npos) {
      key = "no\r";
      answeredGame = true;
    } else if (answeredGame && played.output.find("WANT YOU TO") != std::string::npos) {
      if (played.atPrompt == 0 && !more.atPrompt.empty()) {
        played.atPrompt = played.output.size();
        key = more.atPrompt;
      } else {
        key = "\x04";  // on an empty line: the end of the input
        ended = true;
      }
    }
    ::write(master, key.data(), key.size());
  }
  ::kill(child, SIGKILL);  // if still running; reaped below either way
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(master);
  played.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ReadPng(shot.string(), played.screenshot);
  return played;
}

// The last complete sequence from `start` to the string terminator ESC backslash.
std::string LastSequence(const std::string& output, const std::string& start) {
  const std::size_t at = output.rfind(start);
  if (at == std::string::npos) return {};
  const std::size_t end = output.find("\x1b\\", at);
  return end == std::string::npos ? std::string() : output.substr(at, end + 2 - at);
}

// The standard colour nearest `rgb` (Sixel keeps colours in percent).
std::uint32_t NearestStandard(std::uint32_t rgb) {
  std::uint32_t best = 0;
  int bestDistance = 1 << 30;
  for (const std::uint32_t colour : kStandardColours) {
    int distance = 0;
    for (const int shift : {16, 8, 0}) {
      const int d = static_cast<int>((rgb >> shift) & 255) - static_cast<int>((colour >> shift) & 255);
      distance += d * d;
    }
    if (distance < bestDistance) {
      best = colour;
      bestDistance = distance;
    }
  }
  return best;
}

std::string Base64Decoded(const std::string& text) {
  std::string bytes;
  std::uint32_t group = 0;
  int bits = 0;
  for (const char c : text) {
    const std::size_t digit =
        std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/").find(c);
    if (digit == std::string_view::npos) continue;  // padding
    group = (group << 6) | static_cast<std::uint32_t>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 255);
    }
  }
  return bytes;
}

// The kitty image last sent: its keys, and the compressed pixels its chunks carry.
struct KittyImage {
  std::string keys;
  std::string data;
};
KittyImage LastKittyImage(const std::string& output) {
  KittyImage image;
  std::size_t at = output.rfind("\x1b_Ga=T");
  while (at != std::string::npos) {
    const std::size_t end = output.find("\x1b\\", at);
    if (end == std::string::npos) return {};
    const std::string command = output.substr(at + 3, end - at - 3);
    const std::size_t semicolon = command.find(';');
    const std::string keys = command.substr(0, semicolon);
    if (image.keys.empty()) image.keys = keys;
    image.data += Base64Decoded(command.substr(semicolon + 1));
    if (keys.find("m=1") == std::string::npos) return image;
    at = output.find("\x1b_G", end);
  }
  return {};
}

class PixelTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TALEWORK_HAS_TERMINAL) GTEST_SKIP() << "built without the terminal front-end";
  }
  test::TempDir dir_;
};

TEST_F(PixelTerminalTest, ASixelTerminalGetsTheScreenshotsPictureAreaScaledToItsCells) {
  if (!test::CanDecodeSixel()) GTEST_SKIP() << "built without libsixel";
  const Played played = PlayOnFakeTerminal(dir_, kSixelAnswers, "auto");
  ASSERT_EQ(played.status, 0) << dir_.Read("stderr");
  ASSERT_EQ(played.screenshot.width, 320);
  const std::string sixel = LastSequence(played.output, "\x1bP");
  const RgbImage image = test::SixelImage(sixel);
  // Cells of 10 x 20: 660 x 396 pixels, from column 8 of row 1, seven cells in.
  ASSERT_EQ(image.width, 660);
  ASSERT_EQ(image.height, 396);
  EXPECT_NE(played.output.find("\x1b[1;8H" + sixel), std::string::npos);
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      wrong += NearestStandard(image.At(x, y)) != played.screenshot.At(x * 320 / 660, y * 160 / 396) ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
  // The picture's cells are left to it: no half blocks after it (before it, the start-up's
  // text in the picture area had them beside it), nor the kitty protocol.
  EXPECT_EQ(played.output.find("\u2580", played.output.rfind(sixel)), std::string::npos);
  EXPECT_EQ(played.output.find("\x1b_Ga=T"), std::string::npos);
}

TEST_F(PixelTerminalTest, AKittyTerminalGetsTheScreenshotsPictureAreaExactly) {
  const Played played = PlayOnFakeTerminal(dir_, kKittyAnswers, "auto");
  ASSERT_EQ(played.status, 0) << dir_.Read("stderr");
  ASSERT_EQ(played.screenshot.width, 320);
  const KittyImage kitty = LastKittyImage(played.output);
  // Cells of 10 x 20: 66 x 20 of them, two pixels down, from column 8 of row 1.
  EXPECT_EQ(kitty.keys.substr(0, kitty.keys.rfind(",m=")),
            "a=T,f=24,s=320,v=160,o=z,q=2,C=1,i=28,c=66,r=20,X=0,Y=2");
  EXPECT_NE(played.output.find("\x1b[1;8H" + KittyDeleteBytes() + "\x1b_Ga=T"), std::string::npos);
  std::vector<std::uint8_t> rgb(320 * 160 * 3 + 1);  // one more: a longer image would show
  uLongf size = rgb.size();
  ASSERT_EQ(
      uncompress(rgb.data(), &size, reinterpret_cast<const Bytef*>(kitty.data.data()), kitty.data.size()),
      Z_OK);
  ASSERT_EQ(size, 320U * 160U * 3U);
  rgb.resize(size);
  const std::vector<std::uint8_t> top(played.screenshot.rgb.begin(),
                                      played.screenshot.rgb.begin() + 320 * 160 * 3);
  EXPECT_TRUE(rgb == top);
  EXPECT_EQ(played.output.find("\u2580", played.output.rfind("\x1b_Ga=T")), std::string::npos);
  EXPECT_EQ(played.output.find("\x1bPq"), std::string::npos);
  // Taken away at the end, after the last one was drawn.
  EXPECT_GT(played.output.rfind(KittyDeleteBytes()), played.output.rfind("\x1b_Ga=T"));
}

TEST_F(PixelTerminalTest, ATerminalThatNeverAnswersGetsHalfBlocks) {
  for (const std::string pictures : {"auto", "blocks"}) {
    const Played played = PlayOnFakeTerminal(dir_, kSilent, pictures);
    ASSERT_EQ(played.status, 0) << pictures << ": " << dir_.Read("stderr");
    EXPECT_NE(played.output.find("\u2580"), std::string::npos) << pictures;
    EXPECT_EQ(played.output.find("\x1bP"), std::string::npos) << pictures;
    EXPECT_EQ(played.output.find("\x1b_Ga=T"), std::string::npos) << pictures;
    // Blocks ask nothing at all.
    EXPECT_EQ(played.output.find(std::string(kTerminalQuery)) != std::string::npos, pictures == "auto");
  }
}

TEST_F(PixelTerminalTest, CursesScrollsNoRowOfThePictureWithTheReadingViewsPane) {
  // PageUp moves the pane's rows down: curses must redraw them, not scroll the screen (or a
  // region reaching into the picture), which would move the picture's pixels with them.
  const Played played = PlayOnFakeTerminal(dir_, kKittyAnswers, "auto", {31, "--view reading", "\x1b[5~"});
  ASSERT_EQ(played.status, 0) << dir_.Read("stderr");
  ASSERT_GT(played.atPrompt, 0U);
  ASSERT_NE(played.output.find("\x1b_Ga=T"), std::string::npos);
  const std::string after = played.output.substr(played.atPrompt);
  ASSERT_NE(after.find("rows back"), std::string::npos) << "the pane did not scroll back";
  // Scroll up or down, insert or delete lines, index and reverse index scroll the region set
  // last (the whole screen at first), which must then begin below the picture's 20 rows.
  const std::regex scrolls("\\x1b\\[([0-9]*)(;[0-9]*)?([STLMr])|\\x1b[MD]");
  int regionTop = 1;
  for (auto match = std::sregex_iterator(after.begin(), after.end(), scrolls);
       match != std::sregex_iterator(); ++match) {
    if ((*match)[3] == "r") {
      regionTop = (*match)[1].length() > 0 ? std::stoi((*match)[1]) : 1;
    } else {
      EXPECT_GT(regionTop, 20) << "scrolled the picture's rows: " << match->str().substr(1);
    }
  }
}

TEST_F(PixelTerminalTest, ATerminalThatAnswersLateGetsPixelsThenAndTheAnswersAreNoKeys) {
  // Half a second: well after the wait for the answers, while the title waits for a key.
  const Played played = PlayOnFakeTerminal(dir_, kKittyAnswers, "auto", {25, "", "", 500});
  ASSERT_EQ(played.status, 0) << dir_.Read("stderr");
  EXPECT_NE(played.output.find("\u2580"), std::string::npos);  // half blocks first
  const std::size_t pixels = played.output.find("\x1b_Ga=T");
  EXPECT_NE(pixels, std::string::npos);  // then pixels
  EXPECT_GT(pixels, played.output.find("\u2580"));
  // The answer neither ended the title's key wait nor was typed into the question after it.
  EXPECT_NE(played.output.find("WANT YOU TO"), std::string::npos);
  for (const char* typed : {"62;22c", "i=31;OK", "20;10t"})
    EXPECT_EQ(played.output.find(typed), std::string::npos);
}

TEST_F(PixelTerminalTest, PixelsForcedOnATerminalThatDoesNotAnswerDrawsSixel) {
  if (!test::CanDecodeSixel()) GTEST_SKIP() << "built without libsixel";
  const Played played = PlayOnFakeTerminal(dir_, kSilent, "pixels");
  ASSERT_EQ(played.status, 0) << dir_.Read("stderr");
  // No cell size known: cells of 10 x 20 are supposed.
  EXPECT_EQ(test::SixelImage(LastSequence(played.output, "\x1bP")).width, 660);
}

}  // namespace
}  // namespace talework
