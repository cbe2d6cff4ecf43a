// Gullrock, the bundled game, as the build makes it (build/.../games/gullrock): the
// walkthrough plays through the plain front-end to the winning message, after a death
// and a new game, and gives the committed transcript; in 40 columns the cliff top shows
// the story's change in its picture; `taletool check` finds nothing to report.
//
// After a deliberate change to the game, TALEWORK_WRITE_TRANSCRIPT=1 rewrites
// tests/app/gullrock_playthrough.txt (then review the diff).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Png.h"
#include "support/ScriptedReplies.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

namespace fs = std::filesystem;

const fs::path kGameDir = fs::path(TALEWORK_BINARY).parent_path() / "games" / "gullrock";
const fs::path kWalkthrough = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "gullrock" / "WALKTHROUGH.txt";
const fs::path kTranscript = fs::path(TALEWORK_TEST_DIR) / "app" / "gullrock_playthrough.txt";

// Before the walkthrough: into the dark tunnel without a light, and a new game.
constexpr const char* kDeathFirst = "no\neast\neast\neast\neast\ny\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs a program in `dir` with `input` on standard input; returns its exit status.
int RunIn(const test::TempDir& dir, const std::string& command, const std::string& input) {
  std::ofstream(dir.Path() / "in.txt", std::ios::binary) << input;
  const std::string line = "cd '" + dir.Path().string() + "' && " + command + " <in.txt >out.txt 2>err.txt";
  const int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The walkthrough's commands up to and including `last`.
std::string WalkthroughTo(const std::string& last) {
  std::string script;
  for (const std::string& command : Lines(ReadFile(kWalkthrough))) {
    script += command + "\n";
    if (command == last) break;
  }
  return script;
}

TEST(GullrockTest, WalkthroughWinsAfterADeathAndGivesTheTranscript) {
  const test::TempDir dir;  // the saved games stay out of the build's game directory
  const std::string talework = std::string("'") + TALEWORK_BINARY +
                               "' --ui plain --columns 80 --seed 1 --save-dir . '" + kGameDir.string() + "'";
  ASSERT_EQ(RunIn(dir, talework, kDeathFirst + ReadFile(kWalkthrough)), 0);
  const std::string actual = dir.Read("out.txt");
  EXPECT_NE(actual.find("I'm dead..."), std::string::npos);
  EXPECT_NE(actual.find("Well done: you have found all four treasures!"), std::string::npos);

  if (std::getenv("TALEWORK_WRITE_TRANSCRIPT") != nullptr)
    std::ofstream(kTranscript, std::ios::binary) << actual;
  const std::vector<std::string> expected = Lines(ReadFile(kTranscript));
  const std::vector<std::string> got = Lines(actual);
  for (std::size_t i = 0; i < std::min(expected.size(), got.size()); ++i) {
    ASSERT_EQ(got[i], expected[i]) << "transcript line " << i + 1;
  }
  EXPECT_EQ(got.size(), expected.size()) << "transcript length";
}

// #UNDO at the game-over question takes the fatal step back: no new game starts, and the
// walkthrough wins from where the player stood.
TEST(GullrockTest, UndoAtTheGameOverQuestionPlaysOnFromBeforeTheDeath) {
  const test::TempDir dir;
  const std::string talework = std::string("'") + TALEWORK_BINARY +
                               "' --ui plain --columns 80 --seed 1 --save-dir . '" + kGameDir.string() + "'";
  // The death, undone back to the jetty one step at a time.
  const std::string input = "no\neast\neast\neast\neast\n#UNDO\n#undo\n#undo\nundo\n";
  ASSERT_EQ(RunIn(dir, talework, input + ReadFile(kWalkthrough)), 0);
  const std::string out = dir.Read("out.txt");
  const std::size_t question = out.find("Do you want to play again? ? #UNDO");
  ASSERT_NE(question, std::string::npos) << out;
  EXPECT_EQ(out.find("Database version", question), std::string::npos) << "no new game";
  EXPECT_EQ(out.find("Nothing to undo.", question), std::string::npos) << out;
  EXPECT_NE(out.find("Well done: you have found all four treasures!", question), std::string::npos) << out;
}

// What a new player types instead of the walkthrough's words: each command of one game with
// a piece of the reply it must get, the replies found in this order in the transcript.
TEST(GullrockTest, TheWordsANewPlayerTriesAreUnderstood) {
  const test::ScriptStep steps[] = {
      {"look in the boat", "There is no treasure in the boat yet."},
      {"north", nullptr},
      {"west", nullptr},
      {"take the mat", "Underneath lies a rusty key!"},
      {"take key", "You now carry a rusty key."},
      {"take key", "You have it already."},
      {"north", nullptr},
      {"open drawer", nullptr},
      {"take lantern and matches", nullptr},
      {"strike a match", "You strike a match and light the lantern."},
      {"take loaf", nullptr},
      {"west", nullptr},
      {"pull stone", "You prise up the loose stone."},
      {"examine hearth", "lies beside the empty hollow"},
      {"east", nullptr},
      {"south", nullptr},
      {"east", nullptr},
      {"x cottage", "whitewashed cottage. Its door stands open."},
      {"north", nullptr},
      {"unlock door", "Perhaps the rusty key you carry fits its big keyhole?"},
      {"open door with key", "the tower door swings open."},
      {"walk north", "at the foot of an iron staircase"},
      {"climb the stairs", "You are in the lamp room"},
      {"examine the great lamp", "The great lamp of the light"},
      {"look into the telescope", "something glints like pearls."},
      {"take silver key", nullptr},
      {"down", nullptr},
      {"south", nullptr},
      {"south", nullptr},
      {"east", nullptr},
      {"take necklace", "The gull will not budge from its nest."},
      {"feed gull", "gobbles it up"},
      {"take pearls", "You now carry a pearl necklace."},
      {"west", nullptr},
      {"south", nullptr},
      {"put necklace in boat", "That is one treasure in the boat."},
      {"get in the boat", "Not yet!"},
      {"row home", "Not yet!"},
  };
  const test::TempDir dir;
  const std::string talework = std::string("'") + TALEWORK_BINARY +
                               "' --ui plain --columns 80 --seed 1 --save-dir . '" + kGameDir.string() + "'";
  ASSERT_EQ(RunIn(dir, talework, test::ScriptOf(steps, "no\n")), 0);  // no saved game
  test::ExpectRepliesInOrder(dir.Read("out.txt"), steps);
}

TEST(GullrockTest, FortyColumnsShowTheNestWithoutItsGullAndWithThePearls) {
  const test::TempDir dir;
  const std::string talework = std::string("'") + TALEWORK_BINARY +
                               "' --ui plain --columns 40 --seed 1 --save-dir . --screenshot shot.png '" +
                               kGameDir.string() + "'";
  ASSERT_EQ(RunIn(dir, talework, WalkthroughTo("feed gull bread")), 0);
  const std::optional<RgbImage> shot = ReadPng((dir.Path() / "shot.png").string());
  ASSERT_TRUE(shot);
  const struct {
    int x, y;
    std::uint32_t colour;
    const char* what;
  } points[] = {
      {10, 10, 0x0000AAu, "the sky"},         {10, 70, 0x00AAAAu, "the sea"},
      {30, 140, 0xAAAAAAu, "the cliff top"},  {183, 118, 0xAA00AAu, "the nest's rim"},
      {240, 119, 0xAAAAAAu, "a pearl"},       {244, 98, 0x0000AAu, "the nest, the gull gone"},
      {4, 196, 0x0000AAu, "the text window"},
  };
  for (const auto& p : points) EXPECT_EQ(shot->At(p.x, p.y), p.colour) << p.what;
}

TEST(GullrockTest, TaletoolCheckIsQuiet) {
  const test::TempDir dir;
  ASSERT_EQ(
      RunIn(dir, std::string("'") + TALETOOL_BINARY + "' check '" + (kGameDir / "ADV01.DAT").string() + "'",
            ""),
      0);
  EXPECT_EQ(dir.Read("out.txt"), "ADV01.DAT: 0 errors, 0 warnings\n");
  EXPECT_EQ(dir.Read("err.txt"), "");
}

}  // namespace
}  // namespace talework
