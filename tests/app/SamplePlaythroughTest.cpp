// The sample adventure, The Cottage: its committed database is what taletool compiles from
// games/sample/cottage.tale, and `check` finds nothing in it; a scripted playthrough, from
// the opening to the final "N", gives the committed transcript, both through the plain
// front-end in the test and through the built program; the walkthrough in its README wins
// the game, and in 40 columns shows the room pictures as the story changes them.
//
// After a deliberate change, TALEWORK_WRITE_SAMPLE=1 rewrites games/sample/ADV01.DAT and
// TALEWORK_WRITE_TRANSCRIPT=1 rewrites tests/app/sample_playthrough.txt (then review the diff).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "engine/Engine.h"
#include "host/Png.h"
#include "support/TestEngine.h"
#include "taletool/Checker.h"
#include "taletool/Compiler.h"

namespace talework {
namespace {

namespace fs = std::filesystem;

const fs::path kSampleDir = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "sample";
const fs::path kScript = fs::path(TALEWORK_TEST_DIR) / "app" / "sample_playthrough.in";
const fs::path kTranscript = fs::path(TALEWORK_TEST_DIR) / "app" / "sample_playthrough.txt";
constexpr const char* kWinMessage = "You have brought the gold out into the meadow. Well done!";
// A point of the cottage door in the meadow's picture, and the colour of the doorway there
// when the door is open.
constexpr int kDoorX = 182;
constexpr int kDoorY = 86;
constexpr std::uint32_t kDoorwayColour = 0x000000;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares line by line, so that a failure names the first line that differs.
void ExpectTranscript(const std::string& actual) {
  if (std::getenv("TALEWORK_WRITE_TRANSCRIPT") != nullptr) WriteFile(kTranscript, actual);
  const std::vector<std::string> expected = Lines(ReadFile(kTranscript));
  const std::vector<std::string> got = Lines(actual);
  for (std::size_t i = 0; i < std::min(expected.size(), got.size()); ++i) {
    ASSERT_EQ(got[i], expected[i]) << "transcript line " << i + 1;
  }
  EXPECT_EQ(got.size(), expected.size()) << "transcript length";
}

// The commands of the walkthrough in games/sample/README.md: the lines of the code block
// after its "## Walkthrough" heading.
std::vector<std::string> Walkthrough() {
  const std::string readme = ReadFile(kSampleDir / "README.md");
  std::istringstream in(readme.substr(std::min(readme.find("## Walkthrough"), readme.size())));
  std::vector<std::string> commands;
  bool inBlock = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) {
      if (inBlock) break;
      inBlock = true;
    } else if (inBlock) {
      commands.push_back(line);
    }
  }
  return commands;
}

std::string Lines(const std::vector<std::string>& lines, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < std::min(count, lines.size()); ++i) text += lines[i] + "\n";
  return text;
}

TEST(SampleAdventureTest, TheWalkthroughWinsTheGame) {
  const std::vector<std::string> commands = Walkthrough();
  ASSERT_GT(commands.size(), 5u);
  // "no" declines the saved game the opening offers; "n" declines another game at the end.
  test::TestEngine t("no\n" + Lines(commands, commands.size()) + "n\n");
  t.dir().Write("ADV01.DAT", ReadFile(kSampleDir / "ADV01.DAT"));
  t->settings.ColumnsAnswer = 80;
  EXPECT_EQ(RunProgram(t.engine()), 0);
  const std::string output = t.Output();
  const std::size_t last = output.rfind("I WANT YOU TO " + commands.back());
  ASSERT_NE(last, std::string::npos) << output;
  EXPECT_NE(output.find(kWinMessage, last), std::string::npos) << output;
  EXPECT_EQ(output.find(kWinMessage), output.rfind(kWinMessage));
}

// Runs the program in 40 columns on the first `count` commands of the walkthrough; when the
// input ends it writes the screen.
std::optional<RgbImage> ScreenAfter(const std::vector<std::string>& commands, std::size_t count) {
  const test::TempDir dir;
  dir.Write("in.txt", "no\n" + Lines(commands, count));
  const std::string command = "cd '" + dir.Path().string() + "' && '" + TALEWORK_BINARY +
                              "' --ui plain --columns 40 --seed 1 --screenshot shot.png '" +
                              kSampleDir.string() + "' <in.txt >out.txt 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.Read("out.txt");
  return ReadPng((dir.Path() / "shot.png").string());
}

// The meadow's door, shut in the room picture; once opened, the open door's picture shows
// the lit hallway through the doorway.
TEST(SampleAdventureTest, TheWalkthroughInFortyColumnsOpensTheDoorInThePicture) {
  const std::vector<std::string> commands = Walkthrough();
  std::size_t opening = 0;
  while (opening < commands.size() && commands[opening].rfind("open door", 0) != 0) ++opening;
  ASSERT_LT(opening, commands.size());
  const std::optional<RgbImage> shut = ScreenAfter(commands, opening);
  const std::optional<RgbImage> open = ScreenAfter(commands, opening + 1);
  ASSERT_TRUE(shut && open);
  ASSERT_EQ(open->width, 320);
  ASSERT_EQ(open->height, 200);
  EXPECT_EQ(shut->At(kDoorX, kDoorY), 0xAA00AAu);  // the shut door in magenta
  EXPECT_EQ(open->At(kDoorX, kDoorY), kDoorwayColour);
  EXPECT_EQ(open->At(60, 20), shut->At(60, 20));  // the moon, the same in both
  EXPECT_EQ(open->At(60, 20), 0xAAAAAAu);
}

TEST(SampleAdventureTest, TheCommittedDatabaseIsTheCompiledSource) {
  const tool::CompileResult compiled =
      tool::CompileTale((kSampleDir / "cottage.tale").string(),
                        [](const std::string& path) { return tool::SourceFile(ReadFile(path)); });
  ASSERT_TRUE(compiled.image) << (compiled.errors.empty() ? "" : tool::FormatDiagnostic(compiled.errors[0]));
  const std::string generated = tool::WriteDatImage(*compiled.image);
  if (std::getenv("TALEWORK_WRITE_SAMPLE") != nullptr) WriteFile(kSampleDir / "ADV01.DAT", generated);
  EXPECT_EQ(ReadFile(kSampleDir / "ADV01.DAT"), generated);
  std::string findings;
  for (const tool::Finding& f : tool::CheckDatabase(*compiled.image))
    findings += tool::FormatFinding("ADV01.DAT", f);
  EXPECT_EQ(findings, "");
}

TEST(SampleAdventureTest, PlaythroughThroughThePlainFrontEnd) {
  test::TestEngine t(ReadFile(kScript));
  t.dir().Write("ADV01.DAT", ReadFile(kSampleDir / "ADV01.DAT"));
  t->settings.ColumnsAnswer = 80;
  EXPECT_EQ(RunProgram(t.engine()), 0);
  ExpectTranscript(t.Output());
}

TEST(SampleAdventureTest, PlaythroughOfTheProgram) {
  const test::TempDir dir;
  const fs::path out = dir.Path() / "out.txt";
  const std::string command = std::string("\"") + TALEWORK_BINARY + "\" --ui plain --columns 80 --seed 1 \"" +
                              kSampleDir.string() + "\" < \"" + kScript.string() + "\" > \"" + out.string() +
                              "\"";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const std::string actual = ReadFile(out);
  const std::vector<std::string> expected = Lines(ReadFile(kTranscript));
  const std::vector<std::string> got = Lines(actual);
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace talework
