#include "app/TurnLoop.h"

#include <gtest/gtest.h>

#include "app/Game.h"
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
constexpr int kLook = 2;
constexpr int kDrop = 3;
constexpr int kLamp = 1;
constexpr int kLampItem = 1;

// An opening message, a message every successful turn, and three verbs.
DatabaseText TurnDatabase(const std::string& promptName) {
  DatabaseText d;
  d.verbs = {",", ",TAKE,GET,", ",LOOK,", ",DROP,"};
  d.nouns = {",", ",LAMP,"};
  d.rooms.resize(2);
  d.messages = {promptName, "Welcome.", "Tick.", "Taken.", "You look.", "Dropped."};
  d.items = {test::ItemRow{}, test::ItemRow{"lamp", 1, kLamp, 0}};
  d.actions = test::Assemble(std::vector<Rule>{
      Rule{.verb = 0,
           .noun = 100,
           .conditions = {Cond("FlagClear", 1)},
           .commands = {Msg(1), Cmd("SetFlag", 1)}},
      Rule{.verb = 0,
           .noun = 100,
           .conditions = {Cond("FlagSet", 1), Cond("FlagSet", 2)},
           .commands = {Msg(2)}},
      Rule{.verb = 0, .noun = 100, .commands = {Cmd("SetFlag", 2)}},
      Rule{.verb = kTake,
           .noun = kLamp,
           .conditions = {Cond("Here", kLampItem)},
           .commands = {Cmd("GetItem", kLampItem), Msg(3)}},
      Rule{.verb = kLook, .commands = {Msg(4)}},
      Rule{.verb = kDrop,
           .noun = kLamp,
           .conditions = {Cond("Carried", kLampItem)},
           .commands = {Cmd("DropItem", kLampItem), Msg(5)}},
  });
  return d;
}

// Plays from the opening pass until the input ends; returns the screen output.
std::string Play(const std::string& input, const std::string& promptName = "Robot", int columns = 80) {
  TestEngine t(input);
  t.SetColumns(columns);
  t.Load(TurnDatabase(promptName).Text());
  t.console().SetCursor(21, 1);
  EXPECT_THROW(TurnLoop(t.engine(), true), InputEnded);
  return t.Output();
}

TEST(TurnLoopTest, OneTurnAfterTheOpeningPass) {
  // The typed line is echoed and followed by an empty row in text mode; then the answer, the
  // automatic pass (Tick. once the opening pass has set flag 2), and the next prompt.
  EXPECT_EQ(Play("get lamp\nlook\n"),
            "Welcome.\n"
            "Robot, I WANT YOU TO get lamp\n"
            "\n"
            "Taken. Tick.\n"
            "Robot, I WANT YOU TO look\n"
            "\n"
            "You look. Tick.\n"
            "Robot, I WANT YOU TO\n");
}

TEST(TurnLoopTest, RejectedAndFailedLines) {
  // Replies end their line, so the line end before the next prompt leaves an empty row.
  EXPECT_EQ(Play("\nfrobnicate\nfrobnicate look\ndrop lamp\ndrop lamp look\nlook\n"),
            "Welcome.\n"
            "Robot, I WANT YOU TO\n"  // the empty line: prompted again
            "\n"
            "Robot, I WANT YOU TO frobnicate\n"
            "\n"
            "I Don't know how to FROBNICATE something!\n"
            "Try again please.\n"
            "\n"
            "Robot, I WANT YOU TO frobnicate look\n"
            "\n"
            "I Don't know how to FROBNICATE something!\n"
            "Try again please.\n"
            "The rest of your input was ignored.\n"
            "\n"
            "Robot, I WANT YOU TO drop lamp\n"  // a failed command: no automatic pass
            "\n"
            "I can't do that yet.\n"
            "\n"
            "Robot, I WANT YOU TO drop lamp look\n"
            "\n"
            "I can't do that yet.\n"
            "The rest of your input was ignored.\n"
            "\n"
            "Robot, I WANT YOU TO look\n"
            "\n"
            "You look. Tick.\n"
            "Robot, I WANT YOU TO\n");
}

TEST(TurnLoopTest, ChainedCommandsRunWithoutAPrompt) {
  EXPECT_EQ(Play("TAKE LAMP LOOK DROP LAMP\n"),
            "Welcome.\n"
            "Robot, I WANT YOU TO TAKE LAMP LOOK DROP LAMP\n"
            "\n"
            "Taken. Tick.\n"
            "You look. Tick.\n"
            "Dropped. Tick.\n"
            "Robot, I WANT YOU TO\n");
}

TEST(TurnLoopTest, ARefusalInTheAutomaticPassDropsTheRestOfTheLine) {
  // LOOK sets flag 3; the automatic pass then hands DROP LAMP to the rules, which cannot do
  // it, so the second LOOK of the line is not played.
  TestEngine t("look look\n");
  t.SetColumns(80);
  DatabaseText d = TurnDatabase("Robot");
  d.actions = test::Assemble(std::vector<Rule>{
      Rule{.verb = 0,
           .noun = 100,
           .conditions = {Cond("FlagSet", 3)},
           .commands = {Cmd("ClearFlag", 3), Cmd("Rephrase", kDrop, kLamp)}},
      Rule{.verb = kLook, .commands = {Msg(4), Cmd("SetFlag", 3)}},
      Rule{.verb = kDrop,
           .noun = kLamp,
           .conditions = {Cond("Carried", kLampItem)},
           .commands = {Cmd("DropItem", kLampItem), Msg(5)}},
  });
  t.Load(d.Text());
  EXPECT_THROW(TurnLoop(t.engine(), false), InputEnded);
  EXPECT_EQ(t.Output(),
            "\nRobot, I WANT YOU TO look look\n"
            "\n"
            "You look. I can't do that yet.\n"
            "The rest of your input was ignored.\n"
            "\n"
            "Robot, I WANT YOU TO\n");
}

TEST(TurnLoopTest, ThePrinterCopyInPictureMode) {
  // The typed line goes to the printer as typed, with one blank and no line end. Chained
  // commands are separated by a line end, not by a page break, which sends nothing.
  TestEngine t("Look look\n");
  t.SetColumns(40);
  t.Load(TurnDatabase("Robot").Text());
  t->game.PrinterEcho = true;
  t.console().SetCursor(21, 1);
  EXPECT_THROW(TurnLoop(t.engine(), true), InputEnded);
  EXPECT_EQ(
      t.printer().text,
      "Welcome. Robot, I WANT YOU TO Look look You look. Tick. \nYou look. Tick. Robot, I WANT YOU TO ");
}

TEST(TurnLoopTest, RepetitionFindsTheCommandAfterTheAutomaticPass) {
  EXPECT_EQ(Play("look\nagain\n"),
            "Welcome.\n"
            "Robot, I WANT YOU TO look\n"
            "\n"
            "You look. Tick.\n"
            "Robot, I WANT YOU TO again\n"
            "\n"
            "You look. Tick.\n"
            "Robot, I WANT YOU TO\n");
}

TEST(TurnLoopTest, AnEmptyPromptName) {
  EXPECT_EQ(Play("", ""), "Welcome.\n, I WANT YOU TO\n");
}

TEST(TurnLoopTest, ThePromptNameCodeNamesAMessage) {
  // Below 52 the code names that entry; from 52 on, command codes included, it names entry
  // code - 76. A code naming no entry gives an empty name.
  const std::pair<Int16, std::string> cases[] = {{1, "Welcome."}, {77, "Welcome."}, {81, "Dropped."},
                                                 {129, ""},       {60, ""},         {-7, ""}};
  for (const auto& [code, name] : cases) {
    TestEngine t("");
    t.SetColumns(80);
    t.Load(TurnDatabase("Robot").Text());
    t->state().PromptNameCode = code;
    EXPECT_THROW(TurnLoop(t.engine(), false), InputEnded);
    EXPECT_EQ(t.Output(), "\n" + name + ", I WANT YOU TO\n") << code;
  }
}

TEST(TurnLoopTest, PictureModeClearsTheTextWindowBeforeEachPrompt) {
  TestEngine t("look\n");
  t.SetColumns(40);
  t.Load(TurnDatabase("Robot").Text());
  ASSERT_NE(t->state().Flag(kPicturesFlag), 0);
  t.console().SetCursor(21, 1);
  EXPECT_THROW(TurnLoop(t.engine(), true), InputEnded);
  // No empty row after the typed line; the window is emptied after the opening message and
  // after the answer (each wiped row is written out), so each prompt stands at its top.
  EXPECT_EQ(t.console().Grid().RowText(21), "Robot, I WANT YOU TO");
  EXPECT_EQ(t.Output(),
            "Welcome.\n"
            "Robot, I WANT YOU TO look\n"
            "You look. Tick.\n"
            "Robot, I WANT YOU TO\n");
}

TEST(TurnLoopTest, WithoutTheOpeningPassTheFirstTurnPrompts) {
  TestEngine t("");
  t.SetColumns(80);
  t.Load(TurnDatabase("Robot").Text());
  EXPECT_THROW(TurnLoop(t.engine(), false), InputEnded);
  EXPECT_EQ(t.Output(), "\nRobot, I WANT YOU TO\n");
}

TEST(TurnLoopTest, AHaltEndsTheProgramWithStatusOne) {
  TestEngine t("80\nlook\n");
  DatabaseText d = TurnDatabase("Robot");
  d.actions = test::Assemble(
      std::vector<Rule>{Rule{.verb = kLook, .commands = {Msg(4), Cmd("SetVar", 1, 2)}, .header = 1}});
  t.dir().Write("ADV01.DAT", d.Text());
  EXPECT_EQ(RunProgram(t.engine()), 1);
  const std::string out = t.Output();
  // Written directly on the console, the reason wraps at the screen's edge.
  EXPECT_TRUE(
      out.ends_with("You look.\nThe game cannot go on: the commands of a rule read past the end of its "
                    "command a\nrea (rule 0, header at index 0).\n"))
      << out;
}

}  // namespace
}  // namespace talework
