// The palette files for paint programs in tools/palettes hold the engine's colours: the
// three of each graphics palette, then the 16 a background may have.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "taletool/Pak.h"

namespace talework::tool {
namespace {

const std::string kFolder = std::string(TALEWORK_DATA_DIR) + "/tools/palettes/";

std::vector<std::uint32_t> Expected(int palette) {
  std::vector<std::uint32_t> colours;
  for (int value = 1; value <= 3; ++value)
    colours.push_back(kColours[static_cast<std::size_t>(PixelColour(value, 0, palette))]);
  colours.insert(colours.end(), kColours.begin(), kColours.end());
  return colours;
}

// GIMP's format: a "GIMP Palette" line, then lines of red, green and blue (0 to 255) and a
// name; "Name:", "Columns:" and "#" lines are not colours.
std::vector<std::uint32_t> ReadGpl(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "GIMP Palette") << path;
  std::vector<std::uint32_t> colours;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("Name:", 0) == 0 || line.rfind("Columns:", 0) == 0)
      continue;
    std::istringstream fields(line);
    unsigned r = 256, g = 256, b = 256;
    fields >> r >> g >> b;
    EXPECT_TRUE(fields && r < 256 && g < 256 && b < 256) << path << ": " << line;
    colours.push_back((r << 16) | (g << 8) | b);
  }
  return colours;
}

// The plain list: one colour a line in six hex digits.
std::vector<std::uint32_t> ReadHex(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::uint32_t> colours;
  for (std::string line; std::getline(in, line);) {
    EXPECT_EQ(line.size(), 6u) << path << ": " << line;
    colours.push_back(static_cast<std::uint32_t>(std::stoul(line, nullptr, 16)));
  }
  return colours;
}

TEST(PaletteFilesTest, HoldTheEngineColours) {
  for (int palette : {0, 1}) {
    const std::string base = kFolder + "talework-palette" + std::to_string(palette);
    EXPECT_EQ(ReadGpl(base + ".gpl"), Expected(palette)) << base;
    EXPECT_EQ(ReadHex(base + ".hex"), Expected(palette)) << base;
  }
}

}  // namespace
}  // namespace talework::tool
