/*
 * Plays the start of the program with typed answers supplied in advance and compares the screen,
 * the settings and the exit status. Most cases put a database in the engine's temporary directory,
 * adjust the settings if needed, and then call RunProgram, which asks its questions, loads the
 * database and plays until the input runs out. The others call StartGame, MemoryReport or
 * DatabaseNamePattern directly. Files and settings have to be in place before the call, since the
 * run reads them as it goes.
 */
#include <gtest/gtest.h>

#include "app/Game.h"
#include "support/DatabaseText.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

using test::DatabaseText;
using test::TestEngine;

std::string Banner() {
  return "\ntalework: illustrated text adventures\nby the talework team - see its README\nTALEWORK version: "
         "184\n\n";
}

// The developer's extra line has 39 characters, so it stays on one row.
std::string Questions(bool developer) {
  // 40 columns until the question is answered: the long lines wrap at the edge.
  return std::string("\nTo the following question:\n") +
         "If using a monochrome monitor or no pict\nures are desired reply 80\n" +
         "If using a color monitor and pictures ar\ne desired reply 40\n" +
         (developer ? "Debug to skip opening commands reply -1\n" : "");
}

// The database is written under number 12 before any test body runs, so RunProgram finds exactly
// one. Its version 123 is shown as 1.23.
struct StartupFixture {
  explicit StartupFixture(const std::string& input) : t(input) {
    DatabaseText d;
    d.version = 123;
    t.dir().Write("ADV12.DAT", d.Text());
  }
  TestEngine t;
};

// The two wrong answers are treated differently: "x" is no number and gets only a short "? "
// prompt, while 55 is a number but no valid choice, so the whole question is put again.
TEST(StartupTest, PlayerModeAsksTheColumnsAndLoadsTheOnlyDatabase) {
  StartupFixture f("x\n55\n80\n");
  EXPECT_EQ(RunProgram(f.t.engine()), 0);
  std::string report = MemoryReport(f.t.engine());
  report.pop_back();  // rows are written without their trailing blanks
  EXPECT_EQ(f.t.Output(),
            Banner() + Questions(false) + "How many columns? x\nPlease answer with a whole number.\n" +
                "? 55\n" + Questions(false) + "How many columns? 80\n" +
                "Database version: 1.23 now loading!\n" + report + "\n" + "\n, I WANT YOU TO\n");
  EXPECT_EQ(f.t->settings.ScreenWidth, 80);
  EXPECT_FALSE(f.t->settings.GraphicsMode);
  EXPECT_EQ(f.t->game.DatabaseFileName, "ADV12.DAT");
}

// The player's questions do not mention -1, yet it is accepted.
TEST(StartupTest, MinusOneGivesEightyColumnsAndTheTraceEvenInPlayerMode) {
  StartupFixture f("-1\n");
  EXPECT_EQ(RunProgram(f.t.engine()), 0);
  EXPECT_EQ(f.t->settings.ScreenWidth, 80);
  EXPECT_EQ(f.t->settings.DebugLevel, 2);
}

// The input answers in order: 40 columns, adventure 12, an empty line for the picture directory
// and "." for the database directory.
TEST(StartupTest, DeveloperModeAsksForTheAdventureAndTheDirectories) {
  StartupFixture f("40\n12\n\n.\n");
  f.t->settings.DeveloperMode = true;
  EXPECT_EQ(RunProgram(f.t.engine()), 0);
  const std::string out = f.t.Output();
  EXPECT_NE(out.find(Banner() + "Memory/string free 62000\n"), std::string::npos) << out;
  EXPECT_NE(out.find(Questions(true) + "How many columns? 40\n"), std::string::npos);
  EXPECT_NE(out.find("Adventure number (12 ADV12.DAT)? 12\nWhat directory for pictures?\nWhat directory for "
                     "database? .\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(f.t->settings.GraphicsMode);
  EXPECT_EQ(f.t->state().Flag(kPicturesFlag), kTrue);
}

// Only two answers are supplied, as the directory questions do not come up in text mode.
TEST(StartupTest, DeveloperModeIn80ColumnsAsksNoDirectories) {
  StartupFixture f("80\n12\n");
  f.t->settings.DeveloperMode = true;
  EXPECT_EQ(RunProgram(f.t.engine()), 0);
  EXPECT_EQ(f.t.Output().find("What directory"), std::string::npos);
}

// No database is written here, so the search finds nothing and the run ends after the columns
// question.
TEST(StartupTest, MissingDatabaseIsReportedWithStatusOne) {
  TestEngine t("80\n");
  EXPECT_EQ(RunProgram(t.engine()), 1);
  EXPECT_NE(t.Output().find("No adventure database ADV??.DAT in "), std::string::npos);
}

// With the answer preset, the input can be empty: nothing is read before the game's own prompt.
TEST(StartupTest, ColumnsFromTheCommandLineAreNotAsked) {
  StartupFixture f("");
  f.t->settings.ColumnsAnswer = 80;
  EXPECT_EQ(RunProgram(f.t.engine()), 0);
  EXPECT_EQ(f.t.Output().find("How many columns"), std::string::npos);
}

// A variable, a flag and an undo point are planted first, so that anything surviving from an
// earlier game would show. Three items numbered from 0 make the last item 2.
TEST(StartupTest, StartGameSetsTheHeaderVariablesOnAFreshState) {
  TestEngine t;
  DatabaseText d;
  d.maxCarry = 4;
  d.startRoom = 2;
  d.treasureRoom = 3;
  d.rooms.resize(4);
  d.items.resize(3);
  t.dir().Write("ADV05.DAT", d.Text());
  t->settings.AdventureNumber = 5;
  t->settings.ScreenWidth = 80;
  t->state().SetVar(7, 99);
  t->state().SetFlag(kDarkFlag, kTrue);
  t->undo.Push(UndoPoint{});
  EXPECT_TRUE(StartGame(t.engine()));
  EXPECT_EQ(t->undo.Size(), 0u);  // a new game cannot be undone into the last one
  const GameState& s = t->state();
  EXPECT_EQ(s.Var(7), 0);
  EXPECT_EQ(s.Flag(kDarkFlag), kFalse);
  EXPECT_EQ(s.Var(kRoomVar), 2);
  EXPECT_EQ(s.Var(kMaxCarryVar), 4);
  EXPECT_EQ(s.Var(kTreasureRoomVar), 3);
  EXPECT_EQ(s.Var(kDeathRoomVar), 3);
  EXPECT_EQ(s.Var(kLastItemVar), 2);
  EXPECT_EQ(t.console().CursorRow(), 21);
}

// The messages come to 300 * 255 = 76500 characters, above the 62000 reported free before loading,
// so the count stops at 0.
TEST(StartupTest, TheMemoryReportNeverShowsANegativeCount) {
  TestEngine t;
  DatabaseText d;
  d.messages.assign(300, std::string(255, 'm'));  // more text than the string space holds
  t.Load(d.Text());
  EXPECT_EQ(MemoryReport(t.engine()), "Memory/string free 0 ");
}

// The name takes the last two characters of the number plus 100, which keeps the leading zero: 5
// gives 105 and so "05", 152 gives 252 and so "52". 99 is special and yields the wildcard that
// matches any adventure.
TEST(StartupTest, DatabaseNames) {
  EXPECT_EQ(DatabaseNamePattern(99), "ADV??.DAT");
  EXPECT_EQ(DatabaseNamePattern(5), "ADV05.DAT");
  EXPECT_EQ(DatabaseNamePattern(100), "ADV00.DAT");
  EXPECT_EQ(DatabaseNamePattern(152), "ADV52.DAT");
  // Any whole number may be typed in developer mode. The sum is a 16-bit number, and a
  // decimal text shorter than two characters is taken whole.
  EXPECT_EQ(DatabaseNamePattern(-95), "ADV5.DAT");
  EXPECT_EQ(DatabaseNamePattern(-100), "ADV0.DAT");
  EXPECT_EQ(DatabaseNamePattern(-105), "ADV-5.DAT");
  EXPECT_EQ(DatabaseNamePattern(-32768), "ADV68.DAT");
  EXPECT_EQ(DatabaseNamePattern(32700), "ADV36.DAT");  // 32800 wraps to -32736
}

// Cutting three characters off the end leaves the header whole, so the version can still be shown
// before the load fails. 150 appears as 1.5, without a trailing zero.
TEST(StartupTest, TheVersionLineComesBeforeTheTablesAreRead) {
  TestEngine t("80\n");
  DatabaseText d;
  d.version = 150;
  const std::string text = d.Text();
  t.dir().Write("ADV12.DAT", text.substr(0, text.size() - 3));  // the last table is cut short
  EXPECT_EQ(RunProgram(t.engine()), 1);
  const std::string out = t.Output();
  const auto version = out.find("Database version: 1.5 now loading!\n");
  EXPECT_NE(version, std::string::npos) << out;
  EXPECT_GT(out.find("the spare numbers, row 0: the file ends here"), version) << out;
}

}  // namespace
}  // namespace talework
