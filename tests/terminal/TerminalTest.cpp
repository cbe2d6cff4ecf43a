// The terminal front-end in a detached tmux session, driven with send-keys and read with
// capture-pane as a player at a terminal would drive and read it. Skipped where tmux is not
// installed.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/Shell.h"
#include "support/TestEngine.h"

namespace talework {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs `command` through the shell and returns its standard output.
std::string Output(const std::string& command) {
  return test::RunShell(command).out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

const fs::path kSample = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "sample";
constexpr const char* kPrompt = "Pip, I WANT YOU TO";

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TALEWORK_HAS_TERMINAL) GTEST_SKIP() << "built without the terminal front-end";
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  }
  void TearDown() override {
    if (started_) Tmux("kill-server 2>/dev/null");
  }

  // A tmux command on this test's own server (its own socket, no configuration), in UTF-8.
  std::string Tmux(const std::string& arguments) const {
    return Output("TMUX= tmux -u -f /dev/null -S '" + (dir_.Path() / "tmux").string() + "' " + arguments);
  }

  // Starts talework on the sample game in an 80x25 terminal of type `term`. When it ends,
  // its exit status is written to a file and the terminal shows "ended".
  void Start(const std::string& term) { StartGame(term, "", 80, 25, kSample); }
  // The same with more `options`, on a terminal of `columns` by `rows`, with `game`.
  void StartGame(const std::string& term, const std::string& options, int columns, int rows,
                 const fs::path& game) {
    const std::string command = "cd '" + dir_.Path().string() + "' && env LANG=C.UTF-8 TERM=" + term + " '" +
                                TALEWORK_BINARY + "' --ui terminal --seed 1 " + options + " '" +
                                game.string() + "'; echo $? >status; echo ended; sleep 60";
    Tmux("new-session -d -s play -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " \"" +
         command + "\"");
    started_ = true;
  }

  // Starts an interactive shell with job control in the terminal and talework from it, as a
  // player would (Ctrl-Z then stops talework and "fg" continues it).
  void StartInShell(const std::string& term) {
    const fs::path game = kSample;
    Tmux("new-session -d -s play -x 80 -y 25 \"cd '" + dir_.Path().string() +
         "' && env PS1='$ ' bash --norc --noprofile -i\"");
    started_ = true;
    Keys("'env LANG=C.UTF-8 TERM=" + term + " " + TALEWORK_BINARY + " --ui terminal --seed 1 " +
         game.string() + "' Enter");
  }

  void Keys(const std::string& keys) const { Tmux("send-keys -t play " + keys); }

  // The sample in 40 columns on an 80x30 terminal, switched to the reading view at the title
  // and played up to its first prompt.
  // The sample in 80 columns, its saved game declined, at its first prompt.
  void StartSampleInItsFirstRoom() {
    Start("tmux-256color");
    ASSERT_TRUE(WaitFor("How many columns?")) << Screen();
    Keys("80 Enter");
    ASSERT_TRUE(WaitFor("saved game ?")) << Screen();
    Keys("no Enter");
    ASSERT_TRUE(WaitFor("I'm in a meadow before a small cottage")) << Screen();
  }
  void StartSampleInReadingView() {
    StartGame("tmux-256color", "--columns 40", 80, 30, kSample);
    ASSERT_TRUE(WaitFor("<Hit any key>")) << Screen();
    Keys("F2 Space");
    ASSERT_TRUE(WaitFor("old saved game ?")) << Screen();
    Keys("no Enter");
    ASSERT_TRUE(WaitForRow(kPrompt)) << Screen();
  }
  // Sends `signal` to talework, the pane's shell's child.
  void Signal(int signal) const {
    const std::string shell = std::to_string(std::stoi(Tmux("list-panes -t play -F '#{pane_pid}'")));
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t child = 0;
    ASSERT_TRUE(children >> child) << "talework is not running";
    ::kill(child, signal);
  }
  bool AlternateScreen() const { return Tmux("display-message -p -t play '#{alternate_on}'") == "1\n"; }
  // The glyph at (row, column) of the terminal, from 0, as UTF-8.
  std::string At(std::size_t row, std::size_t column) const {
    const std::vector<std::string> rows = Lines(Screen());
    if (row >= rows.size()) return {};
    std::size_t at = 0;
    for (std::size_t i = 0; i < column && at < rows[row].size(); ++i) {
      do ++at;
      while (at < rows[row].size() && (static_cast<unsigned char>(rows[row][at]) & 0xC0) == 0x80);
    }
    std::size_t end = at;
    do ++end;
    while (end < rows[row].size() && (static_cast<unsigned char>(rows[row][end]) & 0xC0) == 0x80);
    return at < rows[row].size() ? rows[row].substr(at, end - at) : std::string();
  }
  std::string Screen() const { return Tmux("capture-pane -p -t play"); }
  // Whether a row of the screen is `row`, trailing blanks aside.
  bool Shows(const std::string& row) const {
    const std::vector<std::string> rows = Lines(Screen());
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  }
  // Waits until a row of the screen is `row`; returns whether one was.
  bool WaitForRow(const std::string& row) const {
    for (int i = 0; i < 400; ++i) {
      if (Shows(row)) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  // Waits until the screen shows `text` `times` times; returns whether it did.
  bool WaitFor(const std::string& text, int times = 1) const {
    for (int i = 0; i < 400; ++i) {
      if (Count(Screen(), text) >= times) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  test::TempDir dir_;
  bool started_ = false;
};

TEST_F(TerminalTest, PlaysInEightyColumnsEditsLinesAndRestoresTheTerminal) {
  ASSERT_NO_FATAL_FAILURE(StartSampleInItsFirstRoom());
  Keys("lxok Left Left BSpace o Enter");  // edited into "look"
  ASSERT_TRUE(WaitFor("Pip, I WANT YOU TO look")) << Screen();
  Keys("Up Enter");  // the history gives "look" again
  ASSERT_TRUE(WaitFor("Pip, I WANT YOU TO look", 2)) << Screen();
  const std::string played = Screen();
  EXPECT_NE(played.find("I'm in a meadow before a small cottage", played.rfind("Pip, I WANT YOU TO look")),
            std::string::npos)
      << played;

  Keys("C-d");  // on an empty line: the end of the input
  ASSERT_TRUE(WaitFor("ended")) << Screen();
  EXPECT_EQ(dir_.Read("status"), "0\n");
  // The game's screen is gone and the terminal shows what it showed before.
  EXPECT_EQ(Screen().find("meadow"), std::string::npos) << Screen();
}

TEST_F(TerminalTest, TabCompletesFromTheGamesWordsAndCtrlKeysEditAsInAShell) {
  ASSERT_NO_FATAL_FAILURE(StartSampleInItsFirstRoom());
  Keys("inv Tab Enter");  // the one verb that begins so
  ASSERT_TRUE(WaitFor("Pip, I WANT YOU TO inventory")) << Screen();
  ASSERT_TRUE(WaitFor("I'm carrying")) << Screen();
  Keys("sa Tab");  // SAVE is the one verb that begins so
  ASSERT_TRUE(WaitFor("Pip, I WANT YOU TO save")) << Screen();
  Keys("C-u s Tab Tab");  // SAVE, SOUTH and S agree only on "S": the second Tab lists them
  ASSERT_TRUE(WaitFor("SOUTH")) << Screen();
  Keys("C-u 'take lamp' C-w 'door' C-a C-k 'look' Enter");  // killed, typed again, killed whole
  ASSERT_TRUE(WaitFor("Pip, I WANT YOU TO look")) << Screen();
  EXPECT_EQ(Screen().find("take"), std::string::npos) << Screen();
  Keys("C-d");
  ASSERT_TRUE(WaitFor("ended")) << Screen();
}

TEST_F(TerminalTest, ShowsThePictureAboveTheTextWindowInFortyColumns) {
  Start("screen");  // eight colours
  ASSERT_TRUE(WaitFor("How many columns?")) << Screen();
  Keys("40 Enter");
  ASSERT_TRUE(WaitFor("<Hit any key>")) << Screen();  // the sample game's title stays until a key
  Keys("Space");
  ASSERT_TRUE(WaitFor("old saved")) << Screen();
  Keys("no Enter");
  ASSERT_TRUE(WaitFor("game ? no")) << Screen();
  Keys("Space");  // the full text window waits for a key
  ASSERT_TRUE(WaitFor("I'm in a meadow before a small cottage,")) << Screen();
  const std::vector<std::string> rows = Lines(Screen());
  ASSERT_GE(rows.size(), 23u);
  // The text window's rows 21 to 24, 40 columns centred under the 80 columns of the picture.
  EXPECT_EQ(rows[20], std::string(20, ' ') + "I'm in a meadow before a small cottage,");
  EXPECT_EQ(rows[21], std::string(20, ' ') + "and I see here a locked door. I see");
  int halfBlocks = 0;
  for (std::size_t row = 0; row < 20; ++row) halfBlocks += Count(rows[row], "\u2580");
  EXPECT_GT(halfBlocks, 100) << Screen();
  // The room picture's trees in cyan (terminal colour 6), in upper or lower halves.
  const std::string colours = Tmux("capture-pane -p -e -t play");
  EXPECT_GT(Count(colours, "\x1b[36m") + Count(colours, "\x1b[46m"), 10);

  Keys("C-c");  // an interrupt ends the program as the end of input does
  ASSERT_TRUE(WaitFor("ended")) << Screen();
  EXPECT_EQ(dir_.Read("status"), "0\n");
}

TEST_F(TerminalTest, InTmuxThePictureIsInHalfBlocksWhateverTheOuterTerminalIs) {
  // tmux answers the questions itself, and draws neither Sixel (Debian's) nor kitty images;
  // the hints of a kitty terminal outside it are not taken.
  StartGame("xterm-256color KITTY_WINDOW_ID=1 TERM_PROGRAM=WezTerm", "--columns 40 --pictures auto", 80, 25,
            kSample);
  ASSERT_TRUE(WaitFor("<Hit any key>")) << Screen();
  int halfBlocks = 0;
  for (const std::string& row : Lines(Screen())) halfBlocks += Count(row, "\u2580");
  EXPECT_GT(halfBlocks, 100) << Screen();
  Keys("C-c");
  ASSERT_TRUE(WaitFor("ended")) << Screen();
  EXPECT_EQ(dir_.Read("status"), "0\n");
}

constexpr const char* kMark = "\u25BC";  // the key wait's mark
// Where the mark shows in 40-column play: the text window's last column, row 24, of the 40
// columns centred in 80.
constexpr std::size_t kMarkRow = 23;
constexpr std::size_t kMarkColumn = 59;

TEST_F(TerminalTest, KeyWaitsShowAMarkKeepTypedAheadKeysAndPageUpShowsEarlierRows) {
  Start("screen");
  ASSERT_TRUE(WaitFor("How many columns?")) << Screen();
  Keys("40 Enter");
  ASSERT_TRUE(WaitFor("<Hit any key>")) << Screen();
  ASSERT_TRUE(WaitFor(kMark)) << Screen();
  EXPECT_EQ(At(kMarkRow, kMarkColumn), kMark) << Screen();
  Keys("Space");
  ASSERT_TRUE(WaitFor("old saved")) << Screen();
  EXPECT_EQ(Count(Screen(), kMark), 0) << "the mark goes with the wait\n" << Screen();
  // The answer, then a command typed while the game shows its first room: the command is
  // typed before the full text window's wait shows, so it must all reach the next line.
  // The answer fills the text window (a wait), then the first room does (another).
  Keys("no Enter l o o k Enter");
  ASSERT_TRUE(WaitFor(kMark)) << Screen();
  Keys("Space");
  ASSERT_TRUE(WaitFor("exits to the north, and east.")) << Screen();
  ASSERT_TRUE(WaitFor(kMark)) << Screen();
  Keys("Space");
  ASSERT_TRUE(WaitFor("Pip, I WANT YOU TO look")) << Screen();

  ASSERT_TRUE(WaitFor(kMark)) << Screen();  // the reply, up to its page break
  const std::string live = Tmux("capture-pane -p -e -t play");
  Keys("PPage");  // back to the latest screenful, over the picture, the live text window at its bottom
  ASSERT_TRUE(WaitFor("\u2191 20 of")) << Screen();
  EXPECT_EQ(Count(Screen(), "\u2580"), 0) << "the picture is covered\n" << Screen();
  EXPECT_TRUE(WaitForRow(std::string(20, ' ') + "Pip, I WANT YOU TO look")) << Screen();
  bool shown = false;  // a page further back each time, until the start-up question that left the screen
  for (int page = 0; page < 6 && !shown; ++page) {
    Keys("PPage");
    std::this_thread::sleep_for(100ms);
    shown = Count(Screen(), "How many columns? 40") > 0;
  }
  ASSERT_TRUE(shown) << Screen();
  Keys("Escape");  // any other key: the live screen again
  for (int i = 0; i < 20 && Count(Screen(), "rows back") > 0; ++i) std::this_thread::sleep_for(50ms);
  EXPECT_EQ(Count(Screen(), "rows back"), 0) << Screen();
  EXPECT_EQ(Count(Screen(), "How many columns"), 0) << Screen();
  EXPECT_EQ(Tmux("capture-pane -p -e -t play"), live) << "the game's screen as it was";
}

// After a death the terminal's free row 25 says how to take the command back, until it is.
TEST_F(TerminalTest, AfterADeathTheFreeRowSaysHowToTakeTheCommandBack) {
  ASSERT_NO_FATAL_FAILURE(StartSampleInItsFirstRoom());
  Keys("e Enter 'take brass key' Enter w Enter 'unlock door with key' Enter n Enter d Enter");
  ASSERT_TRUE(WaitFor("pitch dark")) << Screen();
  const std::string hint = "#UNDO takes back the last command";
  EXPECT_EQ(Count(Screen(), hint), 0) << Screen();
  Keys("n Enter");  // into the pit
  ASSERT_TRUE(WaitFor("Do you want to play again?")) << Screen();
  ASSERT_TRUE(WaitFor(hint)) << Screen();
  EXPECT_EQ(Lines(Screen()).at(24).substr(0, hint.size()), hint) << Screen();
  Keys("'#undo' Enter");
  ASSERT_TRUE(WaitFor("too dark")) << Screen();  // the room as it was before the fatal line
  EXPECT_EQ(Count(Screen(), hint), 0) << Screen();
  Keys("C-d");
  ASSERT_TRUE(WaitFor("ended")) << Screen();
}

TEST_F(TerminalTest, EndingSignalsAtAPromptAndAtAKeyWaitGiveTheTerminalBack) {
  struct Case {
    const char* name;
    int signal;
    bool atKeyWait;
  };
  for (const Case c : {Case{"TERM", SIGTERM, true}, Case{"HUP", SIGHUP, false}, Case{"INT", SIGINT, true}}) {
    SCOPED_TRACE(c.name);
    Start("screen");
    ASSERT_TRUE(WaitFor("How many columns?")) << Screen();
    if (c.atKeyWait) {
      Keys("40 Enter");
      ASSERT_TRUE(WaitFor(kMark)) << Screen();
    }
    EXPECT_TRUE(AlternateScreen());
    Signal(c.signal);
    ASSERT_TRUE(WaitFor("ended")) << Screen();
    EXPECT_EQ(dir_.Read("status"), "0\n");
    EXPECT_FALSE(AlternateScreen());
    EXPECT_EQ(Screen().find("columns"), std::string::npos) << Screen();
    // The next case starts a server on the same socket: this one must be gone first.
    Tmux("kill-server 2>/dev/null");
    for (int i = 0; i < 100 && fs::exists(dir_.Path() / "tmux"); ++i) std::this_thread::sleep_for(50ms);
  }
}

TEST_F(TerminalTest, CtrlZSuspendsAndTheScreenComesBackOnResume) {
  StartInShell("tmux-256color");
  ASSERT_TRUE(WaitFor("How many columns?")) << Screen();
  Keys("80 Enter");
  ASSERT_TRUE(WaitFor("saved game ?")) << Screen();
  Keys("no Enter");
  ASSERT_TRUE(WaitFor("I'm in a meadow")) << Screen();
  Keys("lo");
  // Read by the game before the stop: keys still queued then would go to the shell.
  ASSERT_TRUE(WaitFor("Pip, I WANT YOU TO lo")) << Screen();
  Keys("C-z");  // the shell's prompt, the game's screen gone
  for (int i = 0; i < 100 && AlternateScreen(); ++i) std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(AlternateScreen());
  EXPECT_EQ(Screen().find("I'm in a meadow"), std::string::npos) << Screen();
  Keys("fg Enter");
  ASSERT_TRUE(WaitFor("I'm in a meadow")) << Screen();
  Keys("ok Enter");  // the line typed before the stop is still there
  ASSERT_TRUE(WaitFor("Pip, I WANT YOU TO look")) << Screen();
  Keys("C-d");
  for (int i = 0; i < 100 && AlternateScreen(); ++i) std::this_thread::sleep_for(50ms);
  Keys("'echo ended $?' Enter");
  ASSERT_TRUE(WaitFor("ended 0")) << Screen();
}

// The reading view, F2 away: the picture above, the text below flowed at the terminal's
// width, and no key asked for while the text since the last one is all in sight.
constexpr const char* kStartUpQuestion = "If using a monochrome monitor or no pictures are desired reply 80";

TEST_F(TerminalTest, TheReadingViewFlowsTheTextAndAnswersPageBreaksItself) {
  StartGame("tmux-256color", "", 80, 40, kSample);
  ASSERT_TRUE(WaitFor("How many columns?")) << Screen();
  Keys("F2");
  ASSERT_TRUE(WaitForRow(kStartUpQuestion)) << "whole, on one row\n" << Screen();
  Keys("40 Enter");
  ASSERT_TRUE(WaitFor("\u25BC press a key")) << Screen();  // the title waits for a key, as always
  Keys("Space");
  ASSERT_TRUE(WaitFor("old saved game ?")) << Screen();
  // The answer, the first room and the prompt, with no key for their page breaks: in the
  // classic view the text window waits twice here.
  Keys("no Enter");
  ASSERT_TRUE(WaitForRow(kPrompt)) << Screen();
  EXPECT_TRUE(Shows("I'm in a meadow before a small cottage, and I see here a locked door. I see"))
      << Screen();
  EXPECT_EQ(Count(Screen(), kMark), 0) << Screen();
  const std::vector<std::string> rows = Lines(Screen());
  int halfBlocks = 0;
  for (std::size_t row = 0; row < 20 && row < rows.size(); ++row) halfBlocks += Count(rows[row], "\u2580");
  EXPECT_GT(halfBlocks, 100) << "the room's picture above the pane\n" << Screen();

  Keys("lxok Left Left BSpace o Enter");  // edited into "look", as in the classic view
  ASSERT_TRUE(WaitForRow(std::string(kPrompt) + " look")) << Screen();
  ASSERT_TRUE(WaitFor(kPrompt, 2)) << Screen();
  Keys("Up");  // the history
  ASSERT_TRUE(WaitFor(std::string(kPrompt) + " look", 2)) << Screen();
  Keys("C-u C-d");
  ASSERT_TRUE(WaitFor("ended")) << Screen();
  EXPECT_EQ(dir_.Read("status"), "0\n");
}

TEST_F(TerminalTest, F2SwitchesBetweenTheViewsMidGameWithTheGameAsItWas) {
  ASSERT_NO_FATAL_FAILURE(StartSampleInReadingView());
  Keys("e Enter");
  ASSERT_TRUE(WaitFor("I'm in a garden shed")) << Screen();
  Keys("'take lamp' Enter");
  ASSERT_TRUE(WaitFor("You now carry a lamp.")) << Screen();
  ASSERT_TRUE(WaitFor(kPrompt, 3)) << Screen();

  Keys("F2");  // the classic screen: the text window, 40 columns centred under the picture
  ASSERT_TRUE(WaitForRow(std::string(20, ' ') + kPrompt)) << Screen();
  Keys("inventory Enter");
  ASSERT_TRUE(WaitFor(kMark)) << "the classic view waits at the full text window\n" << Screen();
  Keys("F2");  // back in the middle of that wait: the reading view answers it at once
  ASSERT_TRUE(WaitForRow(kPrompt)) << Screen();
  EXPECT_TRUE(Shows("I'm carrying a lamp.")) << Screen();
  EXPECT_EQ(Count(Screen(), "\u25BC"), 0) << Screen();
  Keys("w Enter");  // the game went on where it was: the lamp is carried out of the shed
  ASSERT_TRUE(WaitFor("I'm in a meadow")) << Screen();
  Keys("inventory Enter");
  ASSERT_TRUE(WaitFor("I'm carrying a lamp.", 2)) << Screen();
}

TEST_F(TerminalTest, TheReadingViewStopsAtMoreWhereUnreadTextWouldScrollAway) {
  // Gullrock's letter is longer than the six rows of the pane under the picture.
  const fs::path game = fs::path(TALEWORK_BINARY).parent_path() / "games" / "gullrock";
  dir_.Write("lines", "no\nnorth\nwest\nexamine mat\nlift it\ntake key\nnorth\nwest\n");
  StartGame("tmux-256color", "--columns 40 --replay lines", 80, 26, game);
  ASSERT_TRUE(WaitFor("keeper's study")) << Screen();
  Keys("F2");
  ASSERT_TRUE(WaitFor("Nell, I WANT YOU TO")) << Screen();
  Keys("'read letter' Enter");
  ASSERT_TRUE(WaitFor("\u25BC more")) << Screen();
  // The first unread row at the top of the pane (below the picture's 20 rows).
  const std::vector<std::string> rows = Lines(Screen());
  ASSERT_GE(rows.size(), 26u);
  std::string pane;
  for (std::size_t row = 20; row < 26; ++row) pane += rows[row] + "\n";
  EXPECT_NE(pane.find("The letter reads"), std::string::npos) << Screen();
  EXPECT_EQ(pane.find("Amos"), std::string::npos) << "the end is not in sight yet\n" << Screen();
  Keys("Space");
  ASSERT_TRUE(WaitFor("Your loving uncle, Amos.")) << Screen();
  ASSERT_TRUE(WaitFor("Nell, I WANT YOU TO")) << Screen();
  EXPECT_EQ(Count(Screen(), "\u25BC"), 0) << Screen();
}

TEST_F(TerminalTest, ALongWordAndATinyTerminalDoNotUpsetTheReadingView) {
  ASSERT_NO_FATAL_FAILURE(StartSampleInReadingView());
  Keys(std::string(255, 'x') + " Enter");
  ASSERT_TRUE(WaitForRow(std::string(80, 'X'))) << "the word cut at the pane's width\n" << Screen();
  ASSERT_TRUE(WaitForRow(kPrompt)) << Screen();
  struct Size {
    int columns, rows;
    std::string shows;
  };
  for (const Size& size : {
           Size{80, 25,
                " reading view: enlarge the terminal to 80x26"},  // the classic view, with its picture
           Size{60, 12, std::string(60, 'X')},  // no room for the picture in either view: the pane alone
           Size{30, 8, "enlarge the terminal"},
           Size{5, 2, " enla"},
           Size{80, 30, std::string(80, 'X')},
       }) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    Tmux("resize-window -t play -x " + std::to_string(size.columns) + " -y " + std::to_string(size.rows));
    EXPECT_TRUE(WaitFor(size.shows)) << Screen();
  }
  // The classic view at 80x25 kept the picture; back at 80x30 the pane is there again.
  Keys("look Enter");
  ASSERT_TRUE(WaitForRow(std::string(kPrompt) + " look")) << Screen();
  Keys("C-d");
  ASSERT_TRUE(WaitFor("ended")) << Screen();
  EXPECT_EQ(dir_.Read("status"), "0\n");
}

// Killed mid-game, the next start offers the game kept at its last prompt: Yes (Enter) shows
// the screen as it stood, and the lines typed before come back with Up.
TEST_F(TerminalTest, AGameKilledMidGameComesBackAsItStood) {
  ASSERT_NO_FATAL_FAILURE(StartSampleInItsFirstRoom());
  Keys("look Enter");
  ASSERT_TRUE(WaitFor("Pip, I WANT YOU TO look")) << Screen();
  ASSERT_TRUE(WaitFor("Pip, I WANT YOU TO", 2)) << Screen();
  // The prompt is shown before the game is kept: wait until the kept screen holds the line.
  const fs::path kept = fs::path(std::getenv("XDG_DATA_HOME")) / "talework" / "autosave";
  const auto keptLook = [&kept] {
    std::error_code error;
    for (fs::directory_iterator entry(kept, error), end; !error && entry != end; entry.increment(error)) {
      std::ifstream in(entry->path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), {});
      if (bytes.find("Pip, I WANT YOU TO look") != std::string::npos) return true;
    }
    return false;
  };
  for (int i = 0; i < 200 && !keptLook(); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(keptLook());
  const std::string stood = Screen();
  Signal(SIGKILL);
  ASSERT_TRUE(WaitFor("ended")) << Screen();
  Tmux("kill-session -t play");

  Start("tmux-256color");
  ASSERT_TRUE(WaitFor("Continue where you left off? (Y/n)")) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("I'm in a meadow before a small cottage")) << Screen();
  EXPECT_EQ(Screen(), stood);
  Keys("Up Enter");  // "look" from the history of the run that was killed
  ASSERT_TRUE(WaitFor("Pip, I WANT YOU TO look", 2)) << Screen();
}

}  // namespace
}  // namespace talework

namespace talework {
namespace {

// The map (F3): the jetty alone at first, every room of Gullrock after the walkthrough;
// Escape and F3 close it.
TEST_F(TerminalTest, F3ShowsTheRoomsSeenInBoxDrawingCharacters) {
  const fs::path game = fs::path(TALEWORK_BINARY).parent_path() / "games" / "gullrock";
  std::ifstream file(fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "gullrock" / "WALKTHROUGH.txt");
  std::string walkthrough(std::istreambuf_iterator<char>(file), {});
  walkthrough.erase(walkthrough.rfind('\n', walkthrough.size() - 2) + 1);  // not the answer to "play again?"
  dir_.Write("lines", "no\n");
  dir_.Write("walkthrough", walkthrough);
  StartGame("tmux-256color", "--columns 80 --save-dir . --replay lines", 160, 40, game);
  ASSERT_TRUE(WaitFor("Nell, I WANT YOU TO")) << Screen();
  Keys("F3");
  ASSERT_TRUE(WaitFor("Map of the rooms you have been in")) << Screen();
  std::string map = Screen();
  EXPECT_NE(map.find("┌1@"), std::string::npos) << map;
  EXPECT_NE(map.find("│Old wooden jetty"), std::string::npos) << map;
  EXPECT_EQ(Count(map, "┌"), 1) << map;
  EXPECT_NE(map.find("You are here. You stand on an old wooden jetty"), std::string::npos) << map;
  Keys("Escape");
  ASSERT_TRUE(WaitFor("Nell, I WANT YOU TO")) << Screen();
  EXPECT_EQ(Screen().find("Map of the rooms"), std::string::npos) << Screen();
  Tmux("kill-server 2>/dev/null");
  for (int i = 0; i < 100 && fs::exists(dir_.Path() / "tmux"); ++i) std::this_thread::sleep_for(50ms);

  StartGame("tmux-256color", "--columns 80 --save-dir . --replay walkthrough", 160, 40, game);
  ASSERT_TRUE(WaitFor("play again?")) << Screen();
  Keys("F3");
  ASSERT_TRUE(WaitFor("Map of the rooms you have been in")) << Screen();
  map = Screen();
  for (int room = 1; room <= 13; ++room) {
    EXPECT_TRUE(map.find("┌" + std::to_string(room) + "─") != std::string::npos ||
                map.find("┌" + std::to_string(room) + "@") != std::string::npos)
        << "room " << room << "\n"
        << map;
  }
  EXPECT_EQ(map.find("┌14"), std::string::npos) << map;
  EXPECT_NE(map.find("Foot of the"), std::string::npos) << map;
  Keys("F3");
  ASSERT_TRUE(WaitFor("play again?")) << Screen();
  EXPECT_EQ(Screen().find("Map of the rooms"), std::string::npos) << Screen();
}

}  // namespace
}  // namespace talework
