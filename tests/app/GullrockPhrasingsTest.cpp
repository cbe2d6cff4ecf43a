// Gullrock, the bundled game, as the build makes it (build/.../games/gullrock): the ways a
// player says things that the walkthrough does not, each with a piece of the reply it
// must get; the walkthrough winning in 40 columns as well; the treasures stowed in the
// boat drawn in it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/Png.h"
#include "support/ScriptedReplies.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

namespace fs = std::filesystem;

// The game's files are looked up beside the program: a binary at build/x/talework gives
// build/x/games/gullrock. The tests therefore play the game that was built with that binary, not
// the sources under the test directory's parent.
const fs::path kGameDir = fs::path(TALEWORK_BINARY).parent_path() / "games" / "gullrock";
// The walkthrough comes from the source tree, so it has to fit the built game above; a stale build
// can fail these tests with no fault in the walkthrough.
const fs::path kWalkthrough = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "gullrock" / "WALKTHROUGH.txt";

// A file that cannot be opened gives an empty string, not an error. A missing walkthrough would
// thus show up later, as a run that never reaches its winning message or its picture.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Runs talework on the game in `dir` with `input` on standard input; returns its exit status.
int Play(const test::TempDir& dir, int columns, const std::string& input, const std::string& options = "") {
  // The stream is a temporary, so in.txt is flushed and closed at the end of this statement,
  // before the shell below opens it.
  std::ofstream(dir.Path() / "in.txt", std::ios::binary) << input;
  // The redirections take effect after the cd, so all three files lie in `dir`, as does whatever
  // --save-dir . receives. The paths are quoted against spaces, while `options` is left bare for
  // the shell to split: "--screenshot shot.png" must arrive as two arguments. The fixed seed keeps
  // runs repeatable.
  const std::string line = "cd '" + dir.Path().string() + "' && '" + TALEWORK_BINARY +
                           "' --ui plain --columns " + std::to_string(columns) + " --seed 1 --save-dir . " +
                           options + " '" + kGameDir.string() + "' <in.txt >out.txt 2>err.txt";
  // std::system gives a wait status, not an exit code: on Linux an exit with 1 comes back as 256,
  // which WEXITSTATUS turns into 1 again. Anything but a normal exit becomes -1, which no program
  // can return, so a check for 0 fails.
  const int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One game: each command with a piece of its reply (nullptr: only moves the story on).
TEST(GullrockPhrasingsTest, NaturalPhrasingsGetTheirReplies) {
  // The steps share one game, so their order matters, including those with nullptr. The loaf taken
  // in the kitchen is what the gull gets later, and "That makes two" comes a second time because
  // the coins were taken out of the boat and stowed again. A step added or removed can change the
  // replies after it.
  const test::ScriptStep steps[] = {
      {"x me", "You are Nell,"},
      {"g", "You are Nell,"},
      {"about", "GULLROCK is an adventure written for talework"},
      {"swim", "icy cold"},
      {"look through telescope", "The telescope stands on its stand in the lamp room"},
      {"n then w", "You are in the keeper's little garden"},
      {"lift mat", nullptr},
      {"take key", nullptr},
      {"take all", "There is nothing here you can carry."},
      {"go into cottage", "You are in the cottage kitchen."},
      {"open drawer", nullptr},
      {"take all", "You now carry a lantern. You now carry a box of matches. You now carry a stale loaf."},
      {"turn on lantern", "You strike a match and light the lantern."},
      {"turn lantern off", "You blow out the lantern."},
      {"turn lantern on", "You strike a match and light the lantern."},
      {"west", nullptr},
      {"lift stone", nullptr},
      {"take all", "You now carry a pouch of gold coins."},
      {"enter cottage", "You are in the cottage already."},
      {"east", nullptr},
      {"south", nullptr},
      {"go to jetty", "That is not next to here. Go one way at a time"},
      {"east", nullptr},
      {"go into cottage", "You are in the keeper's little garden"},
      {"east", nullptr},
      {"north", nullptr},
      {"open door with key", nullptr},
      {"enter lighthouse", "at the foot of an iron staircase"},
      {"up", nullptr},
      {"examine lamp", "The great lamp of the light"},
      {"examine lantern", "The lantern burns with a warm, steady flame."},
      {"turn telescope", "The telescope swings stiffly on its stand"},
      {"look through telescope", "A big gull sits on a nest there"},
      {"take silver key", nullptr},
      {"down", nullptr},
      {"south", nullptr},
      {"south", nullptr},
      {"go to cliff", "You are on the cliff top"},
      {"talk to gull", "The gull cocks its head and screeches back at you."},
      {"kill gull", "A hungry bird wants feeding, not fighting."},
      {"throw loaf at gull", "The gull swoops on it, gobbles it up"},
      {"west", nullptr},
      {"north", nullptr},
      {"north", nullptr},
      {"up", nullptr},
      {"look through telescope",
       "The gull has flown, and among the twigs of its empty nest something glints"},
      {"down", nullptr},
      {"south", nullptr},
      {"south", nullptr},
      {"east", nullptr},
      {"take necklace", nullptr},
      {"west", nullptr},
      {"go to jetty", "You stand on an old wooden jetty"},
      {"put coins and necklace in boat",
       "You stow the pouch of gold coins in the boat. You stow the pearl necklace in the boat. "
       "That makes two"},
      {"look", "a rowing boat, a pouch of gold coins in the boat, and a pearl necklace in the boat."},
      {"take coins", "You now carry a pouch of gold coins."},
      {"put all in boat", "You stow the pouch of gold coins in the boat. That makes two"},
      {"put all in boat", "You carry no treasure to stow."},
      {"put lantern in boat", "Only the treasures go in the boat."},
      {"drop all", "You put down the lit lantern. You put down the box of matches."},
      {"take all", "You now carry a lit lantern. You now carry a box of matches."},
      {"go to cliff", "That is not next to here."},
      {"n", nullptr},
      {"n", nullptr},
      {"n", nullptr},
      {"u", nullptr},
      {"look through telescope", "the gull's empty nest. Nothing glints there now."},
  };
  const test::TempDir dir;
  // No command here quits the game: the script simply runs out, and that too must end the program
  // with status 0.
  ASSERT_EQ(Play(dir, 80, test::ScriptOf(steps, "no\n")), 0);  // no saved game
  test::ExpectRepliesInOrder(dir.Read("out.txt"), steps);
}

TEST(GullrockPhrasingsTest, WalkthroughWinsInFortyColumns) {
  const test::TempDir dir;
  ASSERT_EQ(Play(dir, 40, ReadFile(kWalkthrough)), 0);
  // The message has 45 characters and cannot fit on one line of 40 columns, so the search runs on
  // the flattened text.
  EXPECT_NE(test::Flat(dir.Read("out.txt")).find("Well done: you have found all four treasures!"),
            std::string::npos);
}

// The treasures stowed become their "in the boat" twins, which the boat's pictures belong to.
TEST(GullrockPhrasingsTest, FortyColumnsShowTheStowedTreasuresInTheBoat) {
  std::string script;
  std::istringstream walkthrough(ReadFile(kWalkthrough));
  for (std::string command; std::getline(walkthrough, command);) {
    // The command is added before the test for the last one, so "drop necklace" itself is played.
    // If the walkthrough lost that exact line, the whole of it would be played and the picture
    // would show a later moment.
    script += command + "\n";
    if (command == "drop necklace") break;
  }
  const test::TempDir dir;
  ASSERT_EQ(Play(dir, 40, script, "--screenshot shot.png"), 0);
  const std::optional<RgbImage> shot = ReadPng((dir.Path() / "shot.png").string());
  // This must stop the test, since the loop below dereferences `shot`.
  ASSERT_TRUE(shot);
  // Colours are 0xRRGGBB and must match exactly, so redrawing or moving a picture means choosing
  // new points. The third point checks an absence: plain blue where the ruby would lie shows that
  // treasures are drawn as they are stowed, not all at once.
  const struct {
    int x, y;
    std::uint32_t colour;
    const char* what;
  } points[] = {
      {200, 104, 0xAA00AAu, "the pouch of gold coins"},
      {237, 100, 0xAAAAAAu, "a pearl of the necklace"},
      {256, 102, 0x0000AAu, "the ruby's place, empty"},
  };
  for (const auto& p : points) EXPECT_EQ(shot->At(p.x, p.y), p.colour) << p.what;
}

}  // namespace
}  // namespace talework
