// Runs the built talework program with --screenshot and reads the PNG it writes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/Png.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

int RunTalework(const test::TempDir& dir, const std::string& arguments) {
  const std::string command = "cd '" + dir.Path().string() + "' && '" + TALEWORK_BINARY + "' --ui plain " +
                              arguments + " </dev/null >stdout.txt 2>stderr.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A database whose header is malformed: the program stops once the screen is set up, with
// the loader's report on it.
constexpr const char* kMalformedDatabase = "\"TITLE\"\r\nmany\r\n";

bool AnyPixel(const RgbImage& image, int y0, int y1, std::uint32_t colour) {
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) == colour) return true;
    }
  }
  return false;
}

TEST(ScreenshotTest, FortyColumnsShowTheTitlePictureWithTheTextWindowBelow) {
  // The program stops after the title picture, with the loader's report in the window.
  test::TempDir dir;
  std::filesystem::copy_file(std::filesystem::path(TALEWORK_DATA_DIR) / "games" / "sample" / "S000.PAK",
                             dir.Path() / "S000.PAK");
  dir.Write("ADV01.DAT", kMalformedDatabase);
  EXPECT_NE(RunTalework(dir, "--columns 40 --screenshot shot.png ."), 0);
  const std::optional<RgbImage> shot = ReadPng((dir.Path() / "shot.png").string());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 320);
  EXPECT_EQ(shot->height, 200);
  EXPECT_EQ(shot->At(50, 45), 0x00AAAAu);  // the bar of the title's T, in cyan
  EXPECT_TRUE(AnyPixel(*shot, 0, 160, 0xAA00AAu));
  EXPECT_TRUE(AnyPixel(*shot, 160, 168, 0xAAAAAAu));  // "ADV01.DAT line 2: ..." on row 21
  EXPECT_FALSE(AnyPixel(*shot, 160, 200, 0xAA00AAu));
  EXPECT_EQ(dir.Read("stderr.txt").rfind("talework: ADV01.DAT line 2: header value 2 (LastItem)", 0), 0u);
}

TEST(ScreenshotTest, EightyColumnsShowTheTextScreen) {
  test::TempDir dir;  // the report stays on the screen
  dir.Write("ADV01.DAT", kMalformedDatabase);
  EXPECT_EQ(RunTalework(dir, "--columns 80 --screenshot shot.png ."), 1);
  const std::optional<RgbImage> shot = ReadPng((dir.Path() / "shot.png").string());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 640);
  EXPECT_EQ(shot->height, 200);
  EXPECT_TRUE(AnyPixel(*shot, 0, 8, 0xAAAAAAu));
  EXPECT_FALSE(AnyPixel(*shot, 8, 200, 0xAAAAAAu));
  EXPECT_NE(RunTalework(dir, "--columns 80 --screenshot no/such/dir/shot.png ."), 0);
  EXPECT_NE(dir.Read("stderr.txt").find("screenshot"), std::string::npos);
}

}  // namespace
}  // namespace talework
