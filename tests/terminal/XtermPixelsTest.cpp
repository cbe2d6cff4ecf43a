// The terminal front-end in a real Sixel terminal: xterm as a VT340 on a virtual X display
// (Xvfb), its screen read back with xwd. Skipped where xterm, Xvfb or xwd are missing or the
// build has no libsixel.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "screen/RgbImage.h"
#include "support/Shell.h"
#include "support/TestEngine.h"
#include "support/VirtualDisplay.h"
#include "terminal/SixelDecode.h"

namespace talework {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

void Stop(pid_t pid) {
  ::kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) != pid; ++i) std::this_thread::sleep_for(50ms);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, WNOHANG);
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
  return value;
}

// The screen of `display` as xwd writes it (32 bits a pixel, as Xvfb's depth 24 gives).
RgbImage ScreenOf(const std::string& display, const fs::path& file) {
  if (std::system(("DISPLAY=" + display + " xwd -root -silent >'" + file.string() + "'").c_str()) != 0)
    return {};
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 100 || BigEndian(bytes, 44) != 32) return {};
  RgbImage image;
  image.width = static_cast<int>(BigEndian(bytes, 16));
  image.height = static_cast<int>(BigEndian(bytes, 20));
  const bool leastFirst = BigEndian(bytes, 28) == 0;
  const std::size_t perLine = BigEndian(bytes, 48);
  const std::size_t start = BigEndian(bytes, 0) + BigEndian(bytes, 76) * 12;
  if (bytes.size() < start + perLine * static_cast<std::size_t>(image.height)) return {};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::size_t at = start + perLine * static_cast<std::size_t>(y) + 4 * static_cast<std::size_t>(x);
      const std::uint32_t pixel =
          leastFirst ? BigEndian(std::string{bytes[at + 3], bytes[at + 2], bytes[at + 1], bytes[at]}, 0)
                     : BigEndian(bytes, at);
      for (const int shift : {16, 8, 0}) image.rgb.push_back(static_cast<std::uint8_t>(pixel >> shift));
    }
  }
  return image;
}

// Pixels in one of the adapter's colours other than black and white: the colours of a
// Sixel picture. xterm's own 16 colours, of the half blocks, are none of them.
int AdapterColoured(const RgbImage& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t rgb = image.At(x, y);
      for (std::size_t colour = 1; colour + 1 < kStandardColours.size(); ++colour) {
        int far = 0;
        for (const int shift : {16, 8, 0}) {
          far = std::max(far, std::abs(static_cast<int>((rgb >> shift) & 255) -
                                       static_cast<int>((kStandardColours[colour] >> shift) & 255)));
        }
        if (far <= 3) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

TEST(XtermPixelsTest, XtermAsAVt340ShowsThePictureInSixel) {
  if (!TALEWORK_HAS_TERMINAL) GTEST_SKIP() << "built without the terminal front-end";
  if (!test::CanDecodeSixel()) GTEST_SKIP() << "built without libsixel";
  if (!test::Installed("Xvfb") || !test::Installed("xterm") || !test::Installed("xwd") ||
      !test::Installed("xdotool")) {
    GTEST_SKIP() << "Xvfb, xterm, xwd or xdotool is not installed";
  }
  const test::TempDir dir;
  const test::VirtualDisplay virtualDisplay = test::StartVirtualDisplay("800x600x24");
  ASSERT_GT(virtualDisplay.pid, 0) << "Xvfb did not start";
  const std::string& display = virtualDisplay.name;
  const pid_t xvfb = virtualDisplay.pid;
  for (int i = 0;
       i < 100 &&
       std::system(("DISPLAY=" + display + " xdotool getmouselocation >/dev/null 2>&1").c_str()) != 0;
       ++i) {
    std::this_thread::sleep_for(50ms);
  }
  const fs::path game = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "sample";
  // The sample's title picture stays until a key is pressed.
  const pid_t xterm = test::StartOnDisplay(
      "xterm -ti vt340 -geometry 80x25 -e env LANG=C.UTF-8 '" + std::string(TALEWORK_BINARY) +
          "' --ui terminal --no-autosave --columns 40 --seed 1 '" + game.string() + "'",
      dir.Path(), display);
  int coloured = 0;
  for (int i = 0; i < 20 && coloured < 20000; ++i) {
    std::this_thread::sleep_for(250ms);
    coloured = AdapterColoured(ScreenOf(display, dir.Path() / "screen.xwd"));
  }
  // The title picture's stars, sea and hills in the adapter's own colours: many thousand pixels.
  EXPECT_GE(coloured, 20000);
  Stop(xterm);
  Stop(xvfb);
}

}  // namespace
}  // namespace talework
