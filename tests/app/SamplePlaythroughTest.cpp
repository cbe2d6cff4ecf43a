// The sample adventure: its committed database is the one the generator builds, and a
// scripted playthrough, from the opening to the final "N", gives the committed transcript,
// both through the plain front-end in the test and through the built program.
//
// After a deliberate change, TALEWORK_WRITE_SAMPLE=1 rewrites games/sample/ADV01.DAT and
// TALEWORK_WRITE_TRANSCRIPT=1 rewrites tests/app/sample_playthrough.txt (then review the diff).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "engine/Engine.h"
#include "support/SampleAdventure.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

namespace fs = std::filesystem;

const fs::path kSampleDir = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "sample";
const fs::path kScript = fs::path(TALEWORK_TEST_DIR) / "app" / "sample_playthrough.in";
const fs::path kTranscript = fs::path(TALEWORK_TEST_DIR) / "app" / "sample_playthrough.txt";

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

TEST(SampleAdventureTest, TheCommittedDatabaseIsTheGeneratedOne) {
  const std::string generated = test::SampleAdventure().Text();
  if (std::getenv("TALEWORK_WRITE_SAMPLE") != nullptr) WriteFile(kSampleDir / "ADV01.DAT", generated);
  EXPECT_EQ(ReadFile(kSampleDir / "ADV01.DAT"), generated);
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
