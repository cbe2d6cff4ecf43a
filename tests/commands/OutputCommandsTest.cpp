/*
 * Runs the handlers that print, ask, pause or clear the screen, and compares the transcript, the
 * cursor and the state with what is expected. Most tests load a small world, call one handler
 * through RunCommand and read the output, which holds everything printed since the engine was
 * made. That is why the table-driven tests take a new engine for each case. The game-over tests
 * also give the engine typed input, which the handler reads as its answer and which appears in the
 * transcript.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/Handlers.h"
#include "support/CommandArgs.h"
#include "support/DatabaseText.h"
#include "support/TestEngine.h"
#include "text/Printer.h"

namespace talework {
namespace {

using test::DatabaseText;
using test::ItemRow;
using test::RoomRow;
using test::RunCommand;
using test::TestEngine;

// Items: 0 lamp (noun 1, a light source), 1 " water" (noun 2), 2 apple (noun 3), 3 key
// (noun 4), all nowhere. Rooms: 1, the start, and 2, the death room (the last room).
void LoadWorld(TestEngine& t) {
  t.SetColumns(80);
  DatabaseText database;
  // The entries differ in form on purpose: two synonyms, a missing closing comma, a generic mark
  // and an empty entry. The word tests below rely on these forms and on their positions.
  database.nouns = {",", ",LAMP,LANTERN,", ",WATER,", ",APPLE", ",KEY#,", ""};
  database.messages = {"", "field", "grave"};
  // A room's text code is its message number plus 76, so 77 names "field" and 78 names "grave".
  database.rooms = {RoomRow{}, RoomRow{{}, 77, 0}, RoomRow{{1, 0, 0, 0, 0, 0}, 78, 0}};
  database.items = {ItemRow{"lamp", 0, 1, kLightSourceBit}, ItemRow{" water", 0, 2}, ItemRow{"apple", 0, 3},
                    ItemRow{"key", 0, 4}};
  t.Load(database.Text());
}

// Returns the whole transcript, not just this handler's part, so call it once per engine when
// comparing with a single row.
std::string Printed(TestEngine& t, Handler handler, const std::vector<int>& arguments = {}) {
  RunCommand(t.engine(), handler, arguments);
  return t.Output();
}

// A number that is not negative gets a blank where the minus sign would stand: 5 prints as " 5"
// and -12 as "-12". Both ends of the 16-bit range are covered.
TEST(OutputCommandsTest, Numbers) {
  struct Case {
    int value;
    const char* row;
  };
  const Case cases[] = {{0, " 0"}, {5, " 5"}, {-12, "-12"}, {-32768, "-32768"}, {32767, " 32767"}};
  for (const Case& c : cases) {
    TestEngine t;
    LoadWorld(t);
    t->state().SetVar(9, c.value);
    EXPECT_EQ(Printed(t, &commands::PrintVar, {9}), std::string(c.row) + "\n");
    // A second engine is needed because the first one's output already holds the row from
    // PrintVar.
    TestEngine u;
    LoadWorld(u);
    u->state().SetVar(kCounterVar, c.value);
    EXPECT_EQ(Printed(u, &commands::PrintCounter), std::string(c.row) + "\n");
  }
}

TEST(OutputCommandsTest, ItemTextsAndWords) {
  struct Case {
    Handler handler;
    int item;
    const char* row;
  };
  const Case cases[] = {
      {&commands::PrintItem, 0, "lamp"},
      {&commands::PrintItem, 1, " water"},  // the leading space is printed
      {&commands::PrintItemArticle, 0, "a lamp"},
      {&commands::PrintItemArticle, 1, "water"},  // no article and no space
      {&commands::PrintItemArticle, 2, "an apple"},
      {&commands::PrintItemWord, 0, "LAMP"},   // the first synonym
      {&commands::PrintItemWord, 2, "APPLE"},  // an entry without a closing comma: the rest of it
      {&commands::PrintItemWord, 3, "KEY#"},   // up to the comma, a generic mark included
      {&commands::PrintItem, 998, "apple"},    // the noun's item (variable 30)
      {&commands::PrintItem, 300, ""},         // no such item: an empty text
  };
  for (const Case& c : cases) {
    TestEngine t;
    LoadWorld(t);
    // Item 2 is the apple, which is what the argument 998 must print.
    t->state().SetVar(kNounItemVar, 2);
    EXPECT_EQ(Printed(t, c.handler, {c.item}), std::string(c.row) + "\n") << c.item;
  }
}

TEST(OutputCommandsTest, PrintNounPrintsTheTypedNounsFirstWord) {
  struct Case {
    int noun;
    const char* row;
  };
  const Case cases[] = {{1, "LAMP"}, {4, "KEY#"}, {5, ""}, {250, ""}};  // 5: an empty entry
  for (const Case& c : cases) {
    TestEngine t;
    LoadWorld(t);
    // PrintNoun starts from the parsed command's noun number, not from an item. Number 250 lies
    // beyond the vocabulary and gives an empty row, just like the empty entry 5.
    t->parser.command.Noun = static_cast<Int16>(c.noun);
    EXPECT_EQ(Printed(t, &commands::PrintNoun), std::string(c.row) + "\n") << c.noun;
  }
}

TEST(OutputCommandsTest, Inventory) {
  TestEngine t;
  LoadWorld(t);
  // Leaves the cursor in the middle of a row, so the test shows that the inventory begins on a new
  // one. The second inventory starts with the cursor already at column 1, which gives the blank
  // row between the two.
  PrintWrapped(t.engine(), "Before.");
  RunCommand(t.engine(), &commands::Inventory);
  // Item 0 is listed like the others, although GetItem leaves it out of its carried count.
  t->state().SetLocation(0, kCarried);
  t->state().SetLocation(3, kCarried);
  RunCommand(t.engine(), &commands::Inventory);
  EXPECT_EQ(t.console().CursorColumn(), 1);
  EXPECT_EQ(t.Output(), "Before.\nI'm carrying nothing at all.\n\nI'm carrying a lamp, and a key.\n");
}

// Die clears variable 15 and leaves the darkness flag as it is, so a dark death room stays dark.
TEST(OutputCommandsTest, DieMovesToTheDeathRoomAndLooks) {
  for (bool dark : {false, true}) {
    TestEngine t;
    LoadWorld(t);
    GameState& state = t->state();
    // Any value but 0 would do here, so that the clearing can be seen.
    state.SetVar(15, 33);
    state.SetFlag(kDarkFlag, dark ? kTrue : kFalse);
    EXPECT_EQ(RunCommand(t.engine(), &commands::Die), HandlerExit::Next);
    EXPECT_EQ(state.Var(kRoomVar), 2);
    EXPECT_EQ(state.Var(15), 0);
    EXPECT_EQ(state.Flag(kDarkFlag), dark ? kTrue : kFalse);
    EXPECT_EQ(state.Flag(kRoomChangedFlag), kTrue);
    EXPECT_EQ(t.Output(), dark ? "I'm dead...\n\nI can't see, its too dark.\n"
                               : "I'm dead...\n\nI'm in a grave. I see an exit north.\n");
  }
}

// Only the first character decides: n or N quits, and anything else starts a new game. So "nope"
// quits, while an empty line and " N", which begins with a blank, both start again.
TEST(OutputCommandsTest, GameOverAnswers) {
  struct Case {
    const char* input;
    Outcome outcome;
  };
  const Case cases[] = {
      {"N\n", Outcome::Quit},          {"no\n", Outcome::Quit},   {"nope\n", Outcome::Quit},
      {"\n", Outcome::NewGame},        {"y\n", Outcome::NewGame}, {" N\n", Outcome::NewGame},
      {"Yes, no\n", Outcome::NewGame},
  };
  for (const Case& c : cases) {
    TestEngine t(c.input);
    LoadWorld(t);
    EXPECT_EQ(RunCommand(t.engine(), &commands::GameOver), HandlerExit::LeaveScan) << c.input;
    EXPECT_EQ(t->outcome, c.outcome) << c.input;
    // The typed answer stands in the transcript right after the question, so it is part of the
    // expected line.
    std::string line = "The game is now over. Do you want to play again? ? " + std::string(c.input);
    line.pop_back();                             // the typed line's end
    while (line.back() == ' ') line.pop_back();  // the transcript trims trailing blanks
    EXPECT_EQ(t.Output(), line + "\n");
  }
}

TEST(OutputCommandsTest, GameOverUndoNeedsALineToTakeBack) {
  TestEngine t("#undo\nUNDO\n");
  LoadWorld(t);
  // An empty undo point is enough, because the handler only needs to find a line to take back and
  // does not restore anything itself here.
  t->undo.Push(UndoPoint{});
  EXPECT_EQ(RunCommand(t.engine(), &commands::GameOver), HandlerExit::LeaveScan);
  EXPECT_EQ(t->outcome, Outcome::Undo);  // the turn loop takes the line back

  // With nothing to take back (a death in the opening pass) the question is asked again.
  TestEngine none("#UNDO\nn\n");
  LoadWorld(none);
  EXPECT_EQ(RunCommand(none.engine(), &commands::GameOver), HandlerExit::LeaveScan);
  EXPECT_EQ(none->outcome, Outcome::Quit);
  // A refused undo is no answer: it prints its message and asks again, and the "n" on the next
  // line then quits.
  EXPECT_EQ(none.Output(),
            "The game is now over. Do you want to play again? ? #UNDO\nNothing to undo.\n"
            "The game is now over. Do you want to play again? ? n\n");
}

// The end of input is not taken for an empty answer, which would start a new game. The exception
// passes through the handler to whoever runs the turn loop.
TEST(OutputCommandsTest, GameOverWithoutInputEndsCleanly) {
  TestEngine t("");
  LoadWorld(t);
  EXPECT_THROW(RunCommand(t.engine(), &commands::GameOver), InputEnded);
}

// The value is multiplied by 1000 in 16 bits, and the pause is the number of whole thousands left,
// or none when the product is negative. 32 gives 32000 and 32 units; 33 gives 33000 - 65536 =
// -32536 and no pause; 98 gives 98000 - 65536 = 32464 and again 32.
TEST(OutputCommandsTest, DelayVarCountsA16BitProduct) {
  struct Case {
    int value;
    int units;
  };
  const Case cases[] = {
      {0, 0},   {-3, 0}, {1, 1}, {32, 32}, {33, 0},  // 33000 wraps negative
      {98, 32},                                      // 98000 wraps to 32464 counts: 32 whole units
  };
  for (const Case& c : cases) {
    TestEngine t;
    t->state().SetVar(6, c.value);
    RunCommand(t.engine(), &commands::DelayVar, {6});
    EXPECT_EQ(t.delay().paused, c.units) << c.value;
  }
  // Delay takes no argument and pauses for one unit.
  TestEngine t;
  RunCommand(t.engine(), &commands::Delay);
  EXPECT_EQ(t.delay().paused, 1);
}

TEST(OutputCommandsTest, ClearScreenAndSetPrompt) {
  TestEngine t;
  LoadWorld(t);
  // Row 10 and column 5 are away from the top left corner, so both the emptied row and the
  // cursor's return to 1, 1 can be seen.
  t.console().SetCursor(10, 5);
  PrintWrapped(t.engine(), "gone");
  RunCommand(t.engine(), &commands::ClearScreen);
  EXPECT_EQ(t.console().CursorRow(), 1);
  EXPECT_EQ(t.console().CursorColumn(), 1);
  EXPECT_EQ(t.console().Grid().RowText(10), "");

  // 130 takes two integers in a rule's command area, so this also checks that the code arrives
  // whole.
  RunCommand(t.engine(), &commands::SetPrompt, {130});
  EXPECT_EQ(t->state().PromptNameCode, 130);
}

}  // namespace
}  // namespace talework
