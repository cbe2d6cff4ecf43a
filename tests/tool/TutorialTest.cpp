// The tutorial in docs/authoring.md, done as written: its `tale` blocks put together are
// garden.tale, its pictures are docs/tutorial/*.png, and the lines of its `sh` block run in
// a shell in a fresh folder with taletool and talework on the PATH. The game they build is
// checked clean and played in 40 columns to a room whose pictures the screenshot shows.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/Png.h"
#include "support/TestEngine.h"

namespace talework::tool {
namespace {

namespace fs = std::filesystem;

struct Tutorial {
  std::string source;
  std::vector<std::string> commands;
};

Tutorial ReadTutorial() {
  std::ifstream in(std::string(TALEWORK_DATA_DIR) + "/docs/authoring.md");
  Tutorial tutorial;
  std::string block;  // the language of the fenced block we are in, or empty
  bool inBlock = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) {
      inBlock = !inBlock;
      block = inBlock ? line.substr(3) : "";
    } else if (inBlock && block == "tale") {
      tutorial.source += line + "\n";
    } else if (inBlock && block == "sh") {
      tutorial.commands.push_back(line);
    }
  }
  return tutorial;
}

int Shell(const test::TempDir& dir, const std::string& command, std::string& output) {
  const std::string bin = fs::path(TALETOOL_BINARY).parent_path().string();
  const std::string line =
      "cd '" + dir.Path().string() + "' && PATH='" + bin + "':\"$PATH\" " + command + " >output.txt 2>&1";
  const int status = std::system(line.c_str());
  output = dir.Read("output.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TutorialTest, BuildsAndPlaysTheGameAsWritten) {
  const Tutorial tutorial = ReadTutorial();
  ASSERT_FALSE(tutorial.source.empty());
  ASSERT_FALSE(tutorial.commands.empty());
  test::TempDir dir;
  dir.Write("garden.tale", tutorial.source);
  for (const auto& png : fs::directory_iterator(fs::path(TALEWORK_DATA_DIR) / "docs" / "tutorial")) {
    fs::copy_file(png.path(), dir.Path() / png.path().filename());
  }
  // Take the lamp north and put it down: the garden's picture with the lamp's over it.
  dir.Write("play.txt", "take lamp\nnorth\ndrop lamp\n");
  bool played = false;
  for (const std::string& command : tutorial.commands) {
    SCOPED_TRACE(command);
    std::string run = command;
    if (command.rfind("talework ", 0) == 0) {
      run = "talework --ui plain --columns 40 --seed 1 --screenshot shot.png " + command.substr(9) +
            " <play.txt";
      played = true;
    }
    std::string output;
    ASSERT_EQ(Shell(dir, run, output), 0) << output;
    if (command.rfind("taletool check", 0) == 0) {
      EXPECT_EQ(output, "ADV01.DAT: 0 errors, 0 warnings\n");
    }
    if (command.rfind("taletool png2pak", 0) == 0) {
      EXPECT_NE(output.find("pixels changed"), std::string::npos) << output;
    }
  }
  ASSERT_TRUE(played);
  const std::optional<RgbImage> shot = ReadPng((dir.Path() / "shot.png").string());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->At(20, 100), 0x00AAAAu);   // the garden's lawn in cyan
  EXPECT_EQ(shot->At(20, 30), 0xAAAAAAu);    // its wall in light grey
  EXPECT_EQ(shot->At(212, 134), 0x00AAAAu);  // the lamp's glass, over the path
  EXPECT_EQ(shot->At(212, 120), 0xAAAAAAu);  // its flame
}

}  // namespace
}  // namespace talework::tool
