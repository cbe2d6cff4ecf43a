/*
 * Plays the save and restore dialogues with scripted answers and checks the files, the transcript
 * and the game state they leave. Each engine works in its own temporary directory, and the answers
 * are used up in order, so an input string must hold exactly the lines that the dialogues ask for.
 * The expected state comes from a second engine that loads the same small game and plays the same
 * moves. Later tests make the write, the rename or the file's contents go wrong, and check that
 * the old save and the running game survive.
 */
#include "saves/SavedGames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/Options.h"
#include "pictures/PictureBytes.h"
#include "saves/SavedGameFile.h"
#include "saves/SmallGame.h"
#include "support/TestEngine.h"
#include "text/Printer.h"
#include "text/RoomDescription.h"
#include "world/DatabaseLoader.h"

namespace talework {
namespace {

namespace fs = std::filesystem;
using test::TestEngine;

struct Game {
  explicit Game(const std::string& input, const std::string& title = "TEST") : t(input) {
    t.SetColumns(80);
    t.Load(test::SmallGame(title));
  }
  // The transcript with its line ends as blanks, so that a wrapped message can be found.
  std::string Flat() {
    std::string out = t.Output();
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
  }
  // Lists everything in the game's directory, so a temporary file left behind would show up too.
  // The names are sorted because a directory is read in no fixed order.
  std::vector<std::string> SaveFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(t.dir().Path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  TestEngine t;
};

// The text of a saved game of the small game after Play.
std::string PlayedSave() {
  // Uses an engine of its own, so the text does not depend on what the calling test has done to
  // its game.
  TestEngine t;
  t.Load(test::SmallGame());
  test::Play(t->state());
  return SavedGameText(t->db(), t->state());
}

GameState PlayedState() {
  TestEngine t;
  t.Load(test::SmallGame());
  test::Play(t->state());
  return t->state();
}

// The byte offset at which line `line` (counted from 1) of `text` begins.
std::size_t LineStart(const std::string& text, int line) {
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = text.find('\n', start) + 1;
  return start;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search goes on one character after each find, so overlapping finds count as well.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SavedGamesTest, SaveRepeatsOnlyTheAreaQuestionUntilTheAnswerIsAToD) {
  struct Case {
    std::string input;
    std::string file;
    std::size_t questions;
  };
  // The first letter decides, in either case: "dog" means area D. In the last case E, 1 and an
  // empty line are turned down and c is taken, which makes four questions.
  for (const Case& c : std::vector<Case>{{"b\n", "SAVEGB.DAT", 1},
                                         {"B\n", "SAVEGB.DAT", 1},
                                         {"dog\n", "SAVEGD.DAT", 1},
                                         {"E\n1\n\nc\n", "SAVEGC.DAT", 4}}) {
    Game g(c.input);
    SaveGameDialogue(g.t.engine());
    EXPECT_EQ(g.SaveFiles(), std::vector<std::string>{c.file}) << c.input;
    EXPECT_EQ(g.t->game.SaveFileName, c.file);
    const std::string out = g.t.Output();
    // A bad answer repeats the question, not the opening line.
    EXPECT_EQ(Count(out, "Saving game."), 1u);
    EXPECT_EQ(Count(out, "SAVE GAME AREA (A-D) ?"), c.questions) << out;
  }
  Game g("E\n1\n\nc\n");
  SaveGameDialogue(g.t.engine());
  EXPECT_EQ(g.t.Output(),
            "Saving game. SAVE GAME AREA (A-D) ? E\nSAVE GAME AREA (A-D) ? 1\nSAVE GAME AREA (A-D) ?\n"
            "SAVE GAME AREA (A-D) ? c\n");
}

TEST(SavedGamesTest, RestoreStartsTheWholeDialogueAgainOnABadArea) {
  // The answers go in pairs, one for each question: y and E, yes and 1, Y and an empty line, Yes
  // and b. Only the last pair names an area, so both questions appear four times.
  Game g("y\nE\nyes\n1\nY\n\nYes\nb\n");
  g.t.dir().Write("SAVEGB.DAT", PlayedSave());
  RestoreGame(g.t.engine());
  test::ExpectSameSavedPart(g.t->state(), PlayedState());
  const std::string out = g.t.Output();
  EXPECT_EQ(Count(out, "Want to use your old saved game ?"), 4u) << out;
  EXPECT_EQ(Count(out, "Which save game area (A-D) ?"), 4u) << out;
  // The 72 characters are the first two rows with their line ends, 36 and 31, and the five that
  // begin the first question again.
  EXPECT_EQ(out.substr(0, 72), "Want to use your old saved game ? y\nWhich save game area (A-D) ? E\nWant ");
}

TEST(SavedGamesTest, OnlyAnAnswerBeginningWithYRestores) {
  struct Case {
    std::string input;
    bool restores;
  };
  for (const Case& c : std::vector<Case>{{"yes\nb\n", true},
                                         {"Yes\nb\n", true},
                                         {"y\nb\n", true},
                                         {"no\n", false},
                                         {"\n", false},
                                         {" y\n", false}}) {
    Game g(c.input);
    g.t.dir().Write("SAVEGB.DAT", PlayedSave());
    // A copy, since the restore changes the engine's own state.
    const GameState before = g.t->state();
    RestoreGame(g.t.engine());
    test::ExpectSameSavedPart(g.t->state(), c.restores ? PlayedState() : before);
    const std::string out = g.t.Output();
    // After any other answer the dialogue ends without asking for an area, which is why those
    // inputs hold a single line.
    EXPECT_EQ(Count(out, "Which save game area"), c.restores ? 1u : 0u) << c.input;
    EXPECT_EQ(Count(out, "Want to use"), 1u);
  }
}

TEST(SavedGamesTest, AKiteTitleUsesAreaAWithoutAsking) {
  // No input is given for an area question: asking one would end the input.
  Game saver("", "KITE RUNNER");
  saver.t->game.SaveFileName = "SAVEGB.DAT";  // a letter left from an earlier dialogue does not count
  test::Play(saver.t->state());
  SaveGameDialogue(saver.t.engine());
  EXPECT_EQ(saver.t.Output(), "Saving game.\n");
  EXPECT_EQ(saver.SaveFiles(), std::vector<std::string>{"SAVEGA.DAT"});
  EXPECT_EQ(saver.t.dir().Read("SAVEGA.DAT"), SavedGameText(saver.t->db(), saver.t->state()));

  // A restore still asks whether to use the old game, so one answer is needed, but none for the
  // area.
  Game restorer("y\n", "KITE RUNNER");
  // The two games have separate directories, so the file has to be carried over.
  restorer.t.dir().Write("SAVEGA.DAT", saver.t.dir().Read("SAVEGA.DAT"));
  RestoreGame(restorer.t.engine());
  test::ExpectSameSavedPart(restorer.t->state(), saver.t->state());
  EXPECT_EQ(restorer.t.Output(), "Want to use your old saved game ? y\n");
}

TEST(SavedGamesTest, RoundTripInOneRunKeepsTheDatabasePictures) {
  // The first c answers the save; y and c answer the restore.
  Game g("c\ny\nc\n");
  test::Play(g.t->state());
  const GameState saved = g.t->state();
  SaveGameDialogue(g.t.engine());
  // One change in each kind of saved value (prompt, item location, flag, variable, room field), so
  // that a restore which missed a kind would show.
  g.t->state().PromptNameCode = 9;
  g.t->state().SetLocation(1, 2);
  g.t->state().SetFlag(3, kFalse);
  g.t->state().SetVar(63, 17);
  g.t->state().SetRoomField(2, 2, 0);
  // A room's picture is not part of the saved file: the 44 set here is still there after the
  // restore.
  g.t->state().SetRoomField(1, kRoomPictureField, 44);
  RestoreGame(g.t.engine());
  test::ExpectSameSavedPart(g.t->state(), saved);
  EXPECT_EQ(g.t->state().RoomField(1, kRoomPictureField), 44);
}

TEST(SavedGamesTest, ARestoreInFortyColumnsDrawsTheRestoredRoom) {
  TestEngine t("y\na\n");
  VideoBuffer& video = t.AttachVideo();
  t.SetColumns(40);
  t.Load(test::SmallGame());
  t.dir().Write("SAVEGA.DAT", PlayedSave());  // the player is in room 2, picture 6
  // This is the one picture file in the directory, so 0x66 on the screen shows that picture 6 was
  // drawn.
  t.dir().Write("R006.PAK", test::PakFile(test::Block({.start = 20, .limit = 21, .width = 1}, {0, 0x66})));
  RestoreGame(t.engine());
  EXPECT_EQ(video.At(20), 0x66);  // not room 1's picture: the restored room's
}

TEST(SavedGamesTest, RoundTripAcrossTwoRunsThroughASaveDirectory) {
  test::TempDir saves;
  Game first("a\n");
  first.t->settings.SaveDirectory = saves.Path().string();
  test::Play(first.t->state());
  SaveGameDialogue(first.t.engine());
  // With a save directory set, nothing is written beside the game.
  EXPECT_TRUE(first.SaveFiles().empty());
  EXPECT_EQ(saves.Read("SAVEGA.DAT"), PlayedSave());

  Game second("y\na\n");
  second.t->settings.SaveDirectory = saves.Path().string();
  RestoreGame(second.t.engine());
  test::ExpectSameSavedPart(second.t->state(), first.t->state());
  // The second engine has this number from its own database, as the save does not carry it.
  EXPECT_EQ(second.t->state().RoomField(2, kRoomPictureField), 6);
}

TEST(SavedGamesTest, AMissingOrBadFileChangesNothingAndTheGameGoesOn) {
  const std::string good = PlayedSave();
  struct Case {
    std::string content;  // empty: no file at all
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {"", "The game could not be restored: SAVEGD.DAT is missing or cannot be read."},
           {good.substr(0, LineStart(good, 78)),
            "The game could not be restored: SAVEGD.DAT line 78: flag 36: the file ends here, an integer "
            "was expected."},
           {good.substr(0, LineStart(good, 9)) + "#garbage#\r\n" + good.substr(LineStart(good, 9)),
            "The game could not be restored: SAVEGD.DAT line 9: variable 1: expected an integer, found "
            "\"#garbage#\"."}}) {
    Game g("y\nd\n");
    if (!c.content.empty()) g.t.dir().Write("SAVEGD.DAT", c.content);
    const GameState before = g.t->state();
    RestoreGame(g.t.engine());
    PrintWrapped(g.t.engine(), "The game goes on.");
    // Both bad files begin with lines that read well, and even those must not reach the game.
    test::ExpectSameSavedPart(g.t->state(), before);
    // The next message follows directly, so the failed restore has left the printer in order.
    EXPECT_NE(g.Flat().find(c.message + " The game goes on."), std::string::npos) << g.Flat();
  }
}

TEST(SavedGamesTest, ASaveThatCannotBeCreatedIsReportedAndTheGameGoesOn) {
  Game g("a\n");
  g.t.dir().Write("file", "not a directory");
  // A path that names a plain file, so nothing can be created below it, whoever runs the test.
  g.t->settings.SaveDirectory = (g.t.dir().Path() / "file").string();
  test::Play(g.t->state());
  const GameState before = g.t->state();
  SaveGameDialogue(g.t.engine());
  PrintWrapped(g.t.engine(), "The game goes on.");
  test::ExpectSameSavedPart(g.t->state(), before);
  EXPECT_EQ(
      g.t.Output(),
      "Saving game. SAVE GAME AREA (A-D) ? a\nThe game could not be saved in SAVEGA.DAT: Not a directory.\n"
      "The game goes on.\n");
}

TEST(SavedGamesTest, AReadOnlyDirectoryKeepsTheOldSave) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  Game g("a\n");
  g.t.dir().Write("SAVEGA.DAT", "old");
  // Without write permission on the directory no new file can be made in it, although SAVEGA.DAT
  // itself could still be written to.
  fs::permissions(g.t.dir().Path(), fs::perms::owner_read | fs::perms::owner_exec);
  SaveGameDialogue(g.t.engine());
  // Given back so that the directory's contents can be deleted again.
  fs::permissions(g.t.dir().Path(), fs::perms::owner_all);
  EXPECT_NE(g.Flat().find("The game could not be saved in SAVEGA.DAT: Permission denied."),
            std::string::npos);
  EXPECT_EQ(g.t.dir().Read("SAVEGA.DAT"), "old");
}

// The host's files, except that every write fails as a full disk would, after the engine
// has handed over the whole file: the moment between writing and renaming.
class FailingWrites : public FileSystem {
 public:
  // Works on the same directory as the test's game, so reads find the real files there.
  explicit FailingWrites(const fs::path& directory) : real_(directory) {}
  bool ChangeDirectory(std::string_view path) override { return real_.ChangeDirectory(path); }
  std::string CurrentDirectory() const override { return real_.CurrentDirectory(); }
  std::optional<std::string> FindFirst(std::string_view pattern) const override {
    return real_.FindFirst(pattern);
  }
  std::vector<std::string> FindAll(std::string_view pattern) const override { return real_.FindAll(pattern); }
  std::optional<std::string> ReadFile(std::string_view name, std::size_t maxBytes) const override {
    return real_.ReadFile(name, maxBytes);
  }
  // The returned text is the reason for the failure; an empty one would mean success.
  std::string WriteFileSafely(std::string_view name, std::string_view data) override {
    // Keeps the name and the size, from which the test sees that the whole text came in one call.
    written = std::string(name) + ":" + std::to_string(data.size());
    return "No space left on device";
  }
  std::string written;

 private:
  HostFileSystem real_;
};

TEST(SavedGamesTest, AFailedWriteLeavesTheOldSaveWholeAndRestorable) {
  // Both engines share this input: a for the first save, a for the save that fails, then y and a
  // for the restore.
  Game g("a\na\ny\na\n");
  test::Play(g.t->state());
  const GameState saved = g.t->state();
  SaveGameDialogue(g.t.engine());
  const std::string old = g.t.dir().Read("SAVEGA.DAT");

  FailingWrites files(g.t.dir().Path());
  // Takes over everything from the first game but the files, so its messages land in the same
  // transcript.
  Engine failing(Host{g.t.console(), files, g.t.printer(), g.t.random(), g.t.delay()});
  failing.settings.ScreenWidth = 80;
  ParseDatabase("ADV01.DAT", test::SmallGame(), failing.world);
  // This engine has not played, so its state differs from the one on disk. Had the write gone
  // through, the restore below would bring back the unplayed game.
  SaveGameDialogue(failing);
  const std::size_t size = SavedGameText(failing.db(), failing.state()).size();
  EXPECT_EQ(files.written, "SAVEGA.DAT:" + std::to_string(size));
  EXPECT_EQ(g.t.dir().Read("SAVEGA.DAT"), old);
  RestoreGame(failing);
  test::ExpectSameSavedPart(failing.state(), saved);
  EXPECT_NE(g.Flat().find("The game could not be saved in SAVEGA.DAT: No space left on device."),
            std::string::npos);
}

TEST(SavedGamesTest, AKilledSaveLeavesTheOldFileAndItsTemporaryFileIsHarmless) {
  // A save killed before its rename leaves the old file and a partial temporary file.
  Game g("y\na\nb\n");
  const std::string old = PlayedSave();
  g.t.dir().Write("SAVEGA.DAT", old);
  g.t.dir().Write("SAVEGA.DAT.tmp", old.substr(0, 17));
  RestoreGame(g.t.engine());
  test::ExpectSameSavedPart(g.t->state(), PlayedState());
  g.t.dir().Write("SAVEGB.DAT.tmp", "partial");
  // Makes the state differ from the one just restored, so the new file cannot match by chance.
  g.t->state().SetVar(5, 55);
  SaveGameDialogue(g.t.engine());
  EXPECT_EQ(g.t.dir().Read("SAVEGB.DAT"), SavedGameText(g.t->db(), g.t->state()));
  // A file of that name is not one of ours (ours are hidden and unique): it is left alone.
  EXPECT_EQ(g.t.dir().Read("SAVEGB.DAT.tmp"), "partial");
}

TEST(SavedGamesTest, ARenameThatFailsRemovesTheTemporaryFileAndKeepsTheTarget) {
  test::TempDir dir;
  // A directory with something in it cannot be replaced by a file, so the data can be written but
  // the rename fails.
  fs::create_directory(dir.Path() / "SAVEGA.DAT");
  dir.Write("SAVEGA.DAT/inside", "kept");
  HostFileSystem files(dir.Path());
  EXPECT_NE(files.WriteFileSafely("SAVEGA.DAT", PlayedSave()), "");
  EXPECT_EQ(dir.Read("SAVEGA.DAT/inside"), "kept");
  EXPECT_FALSE(fs::exists(dir.Path() / "SAVEGA.DAT.tmp"));
}

TEST(SavedGamesTest, RestoredValuesOutsideTheTablesAreKeptAndNeverIndexOutside) {
  // A file of another game may name rooms, items and messages this one does not have.
  std::string file = " -7 \r\n 0 \r\n 0 \r\n 999 \r\n 2 \r\n";
  for (int n = 0; n < 64; ++n) {
    // -1 is true, so the dark flag is the only one set and the room must count as unlit.
    const bool dark = n == kDarkFlag;
    file += (dark ? "-1" : " 0") + std::string(" \r\n") + (n == kRoomVar ? "32000" : "-300") + " \r\n";
  }
  for (int i = 0; i < 21; ++i) file += (i % 2 == 0 ? "30000" : "-5") + std::string("\r\n");
  Game g("y\na\n");
  g.t.dir().Write("SAVEGA.DAT", file);
  RestoreGame(g.t.engine());
  const GameState& s = g.t->state();
  EXPECT_EQ(s.PromptNameCode, -7);
  EXPECT_EQ(s.Location(1), 999);
  EXPECT_EQ(s.Var(kRoomVar), 32000);
  EXPECT_EQ(s.RoomField(2, kRoomTextField), 30000);
  EXPECT_FALSE(IsLit(g.t.engine()));
  // From here on, numbers from the file are used to look things up: an unknown message gives an
  // empty text, an unknown room or variable gives 0.
  EXPECT_EQ(MessageText(g.t->db(), s.PromptNameCode), "");
  EXPECT_EQ(MessageText(g.t->db(), s.RoomField(2, kRoomTextField)), "");
  EXPECT_EQ(s.RoomField(s.Var(kRoomVar), 0), 0);
  // Variable 10 holds a number far outside 0 to 63, and it is used here as the number of a
  // variable.
  EXPECT_EQ(s.Var(s.Var(10)), 0);
  EXPECT_EQ(s.RoomField(s.RoomField(1, 0), 0), 0);
}

TEST(SavedGamesTest, TheSaveDirectoryOptionIsMadeAbsoluteAndMustExist) {
  const ParsedOptions relative = ParseOptions({"talework", "--save-dir", "."});
  // No exit status means that the options are good and the program may go on.
  ASSERT_FALSE(relative.exitStatus) << relative.message;
  EXPECT_EQ(fs::path(relative.options.saveDirectory), fs::absolute("."));

  test::TempDir dir;
  // Only the name is formed; the directory is never created.
  const std::string missing = (dir.Path() / "missing").string();
  const ParsedOptions wrong = ParseOptions({"talework", "--save-dir", missing});
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_EQ(wrong.message, "talework: no save directory " + missing);
  EXPECT_EQ(ParseOptions({"talework"}).options.saveDirectory, "");
}

}  // namespace
}  // namespace talework
