// #UNDO: the typed line that takes the game back to where it stood before the last line.

#include <gtest/gtest.h>

#include "app/TurnLoop.h"
#include "engine/Engine.h"
#include "support/DatabaseText.h"
#include "support/RuleAssembler.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

using test::Cmd;
using test::Cond;
using test::DatabaseText;
using test::Msg;
using test::Rule;
using test::TestEngine;

constexpr int kTake = 1;
constexpr int kGo = 2;
constexpr int kWave = 3;
constexpr int kLook = 4;
constexpr int kDie = 5;
constexpr int kLamp = 1;
constexpr int kLampItem = 1;
constexpr int kWavedFlag = 5;
constexpr int kCountVar = 6;

// Two rooms, a lamp in the first; TAKE LAMP, GO (to room 2), WAVE (a flag), LOOK (a count),
// DIE (the game-over question).
DatabaseText UndoDatabase() {
  DatabaseText d;
  d.verbs = {",", ",TAKE,", ",GO,", ",WAVE,", ",LOOK,", ",DIE,"};
  d.nouns = {",", ",LAMP,"};
  d.rooms = {test::RoomRow{}, test::RoomRow{{2, 0, 0, 0, 0, 0}, 77}, test::RoomRow{{0, 1, 0, 0, 0, 0}, 78}};
  // Room text codes are the message number + 76.
  d.messages = {"Robot", "cellar", "yard", "Taken.", "Waved."};
  d.items = {test::ItemRow{}, test::ItemRow{"lamp", 1, kLamp, 0}};
  d.actions = test::Assemble(std::vector<Rule>{
      Rule{.verb = kTake,
           .noun = kLamp,
           .conditions = {Cond("Here", kLampItem)},
           .commands = {Cmd("GetItem", kLampItem), Msg(3)}},
      Rule{.verb = kGo, .commands = {Cmd("GotoRoom", 2)}},
      Rule{.verb = kWave, .commands = {Cmd("SetFlag", kWavedFlag), Msg(4)}},
      Rule{.verb = kLook, .commands = {Cmd("AddVar", 1, kCountVar)}},
      Rule{.verb = kDie, .commands = {Cmd("GameOver")}},
  });
  return d;
}

struct UndoRun {
  std::string output;
  GameState state;
  ParsedCommand command;
  Int16 pronoun = 0;
  Outcome outcome = Outcome::Running;  // how the loop ended, when not at the input's end
};

// Plays `input` from the cellar until the input ends or the game does.
UndoRun Play(const std::string& input, int columns = 80, const DatabaseText& database = UndoDatabase()) {
  TestEngine t(input);
  t.SetColumns(columns);
  t.Load(database.Text());
  t->state().SetVar(kRoomVar, 1);
  t.console().SetCursor(21, 1);
  try {
    TurnLoop(t.engine(), false);
  } catch (const InputEnded&) {
  }
  return UndoRun{t.Output(), t->state(), t->parser.command, t->parser.PronounNoun, t->outcome};
}

bool SameState(const GameState& a, const GameState& b) {
  return a.PromptNameCode == b.PromptNameCode && a.ItemLocation == b.ItemLocation &&
         a.ItemAttributes == b.ItemAttributes && a.Flags == b.Flags && a.Variables == b.Variables &&
         a.RoomTable == b.RoomTable;
}

TEST(UndoTest, TakesBackAnItemAMoveAndAFlagOneLineAtATime) {
  const UndoRun start = Play("");
  // Each undo goes back one typed line; a rejected line and a "#" comment count as none.
  const struct {
    std::string lines;
    int undos;
    std::string_view stateLike;  // which earlier run the state must equal
  } cases[] = {
      {"take lamp\ngo\nwave\n", 3, "start"},
      {"take lamp\ngo\nwave\n", 1, "after go"},
      {"take lamp\n#note\ngo\nwave\n", 2, "after take"},
  };
  const UndoRun afterTake = Play("take lamp\n");
  const UndoRun afterGo = Play("take lamp\ngo\n");
  for (const auto& c : cases) {
    std::string input = c.lines;
    for (int i = 0; i < c.undos; ++i) input += i % 2 == 0 ? "#undo\n" : "#UNDO\n";
    const UndoRun run = Play(input);
    const UndoRun& expected = c.stateLike == "start"      ? start
                              : c.stateLike == "after go" ? afterGo
                                                          : afterTake;
    EXPECT_TRUE(SameState(run.state, expected.state)) << c.lines << c.undos;
    EXPECT_EQ(run.command.Verb, expected.command.Verb) << c.lines << c.undos;
    EXPECT_EQ(run.command.Noun, expected.command.Noun) << c.lines << c.undos;
    EXPECT_EQ(run.pronoun, expected.pronoun) << c.lines << c.undos;
  }
  const UndoRun all = Play("take lamp\ngo\nwave\n#undo\n#undo\n#undo\n");
  EXPECT_EQ(all.state.Location(kLampItem), 1);
  EXPECT_EQ(all.state.Var(kRoomVar), 1);
  EXPECT_EQ(all.state.Flag(kWavedFlag), kFalse);
}

TEST(UndoTest, ShowsTheRoomAgain) {
  // The lamp is back in the cellar, and the room says so.
  const UndoRun run = Play("take lamp\n#undo\n");
  EXPECT_NE(run.output.find("#undo\n\n\nI'm in a cellar, and I see here a lamp."), std::string::npos)
      << run.output;
}

TEST(UndoTest, KeepsAHundredLevelsThenSaysNothingToUndo) {
  std::string input;
  for (int i = 0; i < 102; ++i) input += "look\n";
  for (int i = 0; i < 101; ++i) input += "#undo\n";
  const UndoRun run = Play(input);
  // The oldest two lines fell out of the ring; the 101st undo finds nothing.
  EXPECT_EQ(run.state.Var(kCountVar), 2);
  const std::size_t first = run.output.find("Nothing to undo.");
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(run.output.find("Nothing to undo.", first + 1), std::string::npos);
  EXPECT_NE(Play("#undo\n").output.find("Robot, I WANT YOU TO #undo\n\nNothing to undo.\n"),
            std::string::npos);
}

TEST(UndoTest, RedrawsThePicturesIn40Columns) {
  const UndoRun run = Play("take lamp\n#undo\n", 40);
  EXPECT_NE(run.output.find("#undo\n\nI'm in a cellar, and I see here a lamp."), std::string::npos)
      << run.output;
  EXPECT_EQ(run.state.Location(kLampItem), 1);
}

TEST(UndoTest, TakesBackTheFatalLineAtTheGameOverQuestion) {
  const UndoRun tookAndWaved = Play("take lamp\nwave\n");
  // The answer takes back DIE and play goes on; the history before it is still there.
  const struct {
    std::string input;
    const UndoRun* like;
  } cases[] = {
      {"take lamp\ndie\n#undo\nwave\n", &tookAndWaved},
      {"take lamp\ndie\nUndo\nwave\n", &tookAndWaved},
      {"take lamp\ndie go\n#UNDO\nwave\n", &tookAndWaved},  // the fatal line's rest is dropped
  };
  for (const auto& c : cases) {
    const UndoRun run = Play(c.input);
    EXPECT_EQ(run.outcome, Outcome::Running) << c.input;
    EXPECT_TRUE(SameState(run.state, c.like->state)) << c.input;
    EXPECT_NE(run.output.find("play again? ? "), std::string::npos) << c.input;
    EXPECT_NE(run.output.find("Waved."), std::string::npos) << c.input;
  }
  const UndoRun twice = Play("take lamp\ndie\n#undo\n#undo\n");
  EXPECT_EQ(twice.state.Location(kLampItem), 1);
  // Another answer still restarts or quits.
  EXPECT_EQ(Play("take lamp\ndie\ny\n").outcome, Outcome::NewGame);
  EXPECT_EQ(Play("take lamp\ndie\nn\n").outcome, Outcome::Quit);
}

TEST(UndoTest, PlainUndoIsTheGamesOwnWhenItsVocabularyHasIt) {
  EXPECT_EQ(Play("take lamp\nundo\n").state.Location(kLampItem), 1);
  DatabaseText own = UndoDatabase();
  own.verbs.push_back(",UNDO,");
  const UndoRun run = Play("take lamp\nundo\n", 80, own);
  EXPECT_NE(run.state.Location(kLampItem), 1);
  EXPECT_EQ(run.output.find("Nothing to undo."), std::string::npos);
}

}  // namespace
}  // namespace talework
