// The rooms the player has seen, as the turn loop notes them for the player's map: every
// room stood in, dark or lit; undo takes a newly seen room back; a restored game keeps what
// was seen and adds the restored room; Gullrock's walkthrough sees every room.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Game.h"
#include "app/PlayerMap.h"
#include "app/TurnLoop.h"
#include "engine/Engine.h"
#include "map/MapLayout.h"
#include "support/DatabaseText.h"
#include "support/RuleAssembler.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

namespace fs = std::filesystem;
using test::Cmd;
using test::Cond;
using test::Rule;

constexpr int kGo = 1;
constexpr int kBack = 2;
constexpr int kDarken = 3;
constexpr int kTake = 4;
constexpr int kLampItem = 1;

// A cellar (1) with a lamp, a yard (2) and a shed (3) in a line; DARKEN puts out the daylight.
test::DatabaseText Rooms() {
  test::DatabaseText d;
  d.verbs = {",", ",GO,", ",BACK,", ",DARKEN,", ",TAKE,"};
  d.nouns = {",", ",LAMP,"};
  d.rooms = {test::RoomRow{}, test::RoomRow{{0, 0, 2, 0, 0, 0}, 77}, test::RoomRow{{0, 0, 3, 1, 0, 0}, 78},
             test::RoomRow{{0, 0, 0, 2, 0, 0}, 79}};
  d.messages = {"Robot", "cellar", "yard", "shed"};
  d.items = {test::ItemRow{}, test::ItemRow{"lamp", 1, 1, kLightSourceBit}};
  d.actions = test::Assemble(std::vector<Rule>{
      Rule{.verb = kGo, .conditions = {Cond("InRoom", 1)}, .commands = {Cmd("GotoRoom", 2)}},
      Rule{.verb = kGo, .conditions = {Cond("InRoom", 2)}, .commands = {Cmd("GotoRoom", 3)}},
      Rule{.verb = kBack, .commands = {Cmd("GotoRoom", 1)}},
      Rule{.verb = kDarken, .commands = {Cmd("SetFlag", kDarkFlag)}},
      Rule{.verb = kTake, .commands = {Cmd("GetItem", kLampItem)}},
  });
  return d;
}

// Plays `input` from the cellar until it ends; the marks then.
RoomsSeen Play(const std::string& input) {
  test::TestEngine t(input);
  t.SetColumns(80);
  t.Load(Rooms().Text());
  t->state().SetVar(kRoomVar, 1);
  try {
    TurnLoop(t.engine(), false);
  } catch (const InputEnded&) {
  }
  return t->game.roomsSeen;
}

TEST(RoomsSeenTest, NotesEveryRoomStoodInDarkOrLit) {
  const struct {
    const char* input;
    bool visited[3];  // rooms 1 to 3
    bool lit[3];
  } cases[] = {
      {"", {true, false, false}, {true, false, false}},
      {"go\n", {true, true, false}, {true, true, false}},
      {"go. go\n", {true, true, true}, {true, true, true}},  // each command of a line
      {"darken\ngo\n", {true, true, false}, {true, false, false}},
      {"darken\ngo\nback\ntake lamp\ngo\n", {true, true, false}, {true, true, false}},  // lit later
      {"go\n#undo\n", {true, false, false}, {true, false, false}},
      {"go\ngo\n#undo\n", {true, true, false}, {true, true, false}},
  };
  for (const auto& c : cases) {
    const RoomsSeen seen = Play(c.input);
    for (int room = 1; room <= 3; ++room) {
      EXPECT_EQ(seen.Visited(room), c.visited[room - 1]) << c.input << " room " << room;
      EXPECT_EQ(seen.SeenLit(room), c.lit[room - 1]) << c.input << " room " << room;
    }
    EXPECT_FALSE(seen.Visited(4)) << c.input;
  }
}

TEST(RoomsSeenTest, ARoomVariableOutsideTheTableMarksNothing) {
  test::TestEngine t;
  t.SetColumns(80);
  t.Load(Rooms().Text());
  for (const int room : {-5, 0, 4, kMaxRoom + 1, 32767}) {
    t->state().SetVar(kRoomVar, room);
    NoteRoomSeen(t.engine());
    const MapLayout map = PlayerMapOf(t.engine());
    EXPECT_TRUE(map.cells.empty()) << room;
  }
  for (int room = 1; room <= kMaxRoom; ++room) EXPECT_FALSE(t->game.roomsSeen.Visited(room)) << room;
}

const fs::path kGameDir = fs::path(TALEWORK_BINARY).parent_path() / "games" / "gullrock";
const fs::path kWalkthrough = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "gullrock" / "WALKTHROUGH.txt";

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Plays Gullrock with `input` (after the columns answer) until the input ends; the player's
// map then, and the rooms of the game.
struct GullrockRun {
  MapLayout map;
  int rooms = 0;
};
GullrockRun PlayGullrock(const std::string& input, const test::TempDir& saves) {
  test::TestEngine t(input);
  for (const fs::directory_entry& file : fs::directory_iterator(kGameDir))
    fs::copy_file(file.path(), t.dir().Path() / file.path().filename());
  t->settings.ColumnsAnswer = 80;
  t->settings.SaveDirectory = saves.Path().string();
  EXPECT_EQ(RunProgram(t.engine()), 0);
  return {PlayerMapOf(t.engine()), t->db().LastRoom};
}

TEST(RoomsSeenTest, GullrocksWalkthroughSeesEveryRoomAndNoneBefore) {
  const test::TempDir saves;
  const GullrockRun start = PlayGullrock("no\n", saves);
  ASSERT_EQ(start.map.cells.size(), 1u);
  EXPECT_TRUE(start.map.cells[0].here);
  EXPECT_TRUE(start.map.cells[0].start);

  std::string walkthrough = ReadFile(kWalkthrough);
  walkthrough.erase(walkthrough.rfind('\n', walkthrough.size() - 2) + 1);  // not the answer to "play again?"
  const GullrockRun end = PlayGullrock(walkthrough, saves);
  for (int room = 1; room < end.rooms; ++room)  // the last room is where the dead go
    EXPECT_NE(end.map.Find(room), nullptr) << "room " << room;
  for (const MapCell& cell : end.map.cells) EXPECT_FALSE(cell.dark) << "room " << cell.room;
}

TEST(RoomsSeenTest, ARestoredGameKeepsWhatWasSeenAndAddsItsRoom) {
  const test::TempDir saves;
  const int jetty = PlayGullrock("no\n", saves).map.cells.at(0).room;
  // Saved north of the jetty, and restored in a new run that has seen only the jetty.
  const GullrockRun saved = PlayGullrock("no\nnorth\nsave\na\n", saves);
  ASSERT_EQ(saved.map.cells.size(), 2u);
  const GullrockRun run = PlayGullrock("no\nrestore\ny\na\n", saves);
  ASSERT_EQ(run.map.cells.size(), 2u);
  for (const MapCell& cell : run.map.cells) EXPECT_EQ(cell.here, cell.room != jetty) << cell.room;
}

}  // namespace
}  // namespace talework
