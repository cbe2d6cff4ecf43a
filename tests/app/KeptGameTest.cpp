// The kept game as a player meets it, through the plain front-end with --autosave: the
// program killed at any moment offers the game as it stood after the last turn, and playing
// on gives what a run that never stopped gives; a damaged file, one for another database,
// --fresh, No, a game that ends and a directory that cannot be written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "app/Options.h"
#include "base/Fnv1a.h"
#include "saves/KeptGame.h"
#include "support/Shell.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

namespace fs = std::filesystem;

const fs::path kGameDir = fs::path(TALEWORK_BINARY).parent_path() / "games" / "gullrock";
const fs::path kWalkthrough = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "gullrock" / "WALKTHROUGH.txt";
constexpr std::string_view kQuestion = "Continue where you left off? (Y/n) ";

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The walkthrough's lines (without its comments).
std::vector<std::string> WalkthroughLines() {
  std::vector<std::string> lines;
  std::istringstream in(FileText(kWalkthrough));
  for (std::string line; std::getline(in, line);)
    if (line.empty() || line.front() != '#') lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t from = 0) {
  std::string text;
  for (std::size_t i = from; i < lines.size(); ++i) text += lines[i] + "\n";
  return text;
}

// A player's home for the program: its data directory (where the kept games go) and its
// settings, apart from the real ones.
class Player {
 public:
  fs::path KeptDirectory() const { return dir_.Path() / "data" / "talework" / "autosave"; }
  fs::path KeptFile() const {
    return KeptDirectory() / (DatabaseKey(Fnv1a64(FileText(game_ / "ADV01.DAT"))) + ".kept");
  }
  fs::path PreviousFile() const {
    fs::path file = KeptFile();
    return file.replace_extension(".previous");
  }
  const test::TempDir& Dir() const { return dir_; }
  // Plays the game in `game` instead of the bundled Gullrock.
  void PlayIn(const fs::path& game) { game_ = game; }

  // Starts talework on Gullrock in 40 columns with a fixed seed, `input` as its typed lines,
  // its output into out.txt and errors into err.txt. Returns its process.
  pid_t Start(const std::string& input, const std::vector<std::string>& options) const {
    dir_.Write("in.txt", input);
    dir_.Write("out.txt", "");  // also when it is killed before it could open them itself
    dir_.Write("err.txt", "");
    std::vector<std::string> arguments{TALEWORK_BINARY, "--ui", "plain", "--columns", "40", "--seed", "26"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(game_.string());
    const std::string home = dir_.Path().string();
    std::vector<std::string> environment{"XDG_DATA_HOME=" + home + "/data", "XDG_CONFIG_HOME=" + home,
                                         "HOME=" + home, "ASAN_OPTIONS=detect_leaks=0"};
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int in = ::open((dir_.Path() / "in.txt").c_str(), O_RDONLY);
      const int out = ::open((dir_.Path() / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open((dir_.Path() / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      test::ExecWithEnvironment(std::move(arguments), std::move(environment));
    }
    return pid;
  }

  // Runs talework to its end; its standard output.
  std::string Run(const std::string& input, const std::vector<std::string>& options = {"--autosave"}) const {
    const pid_t pid = Start(input, options);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return Out();
  }
  std::string Out() const { return dir_.Read("out.txt"); }
  std::string Errors() const { return dir_.Read("err.txt"); }

 private:
  test::TempDir dir_;
  fs::path game_ = kGameDir;
};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The game up to the middle of the walkthrough: in play, not ended.
std::vector<std::string> HalfTheGame() {
  std::vector<std::string> lines = WalkthroughLines();
  lines.resize(lines.size() / 2);
  return lines;
}

TEST(KeptGameTest, KilledAtAnyMomentItGoesOnFromTheLastTurnAsIfNeverStopped) {
  const std::vector<std::string> lines = HalfTheGame();
  Player player;
  const std::string uninterrupted = player.Run(Joined(lines), {});
  ASSERT_NE(uninterrupted.find("I WANT YOU TO"), std::string::npos) << uninterrupted;

  // Played to the end of its input, the game is kept at the prompt after the last line.
  EXPECT_EQ(player.Run(Joined(lines)), uninterrupted);
  const KeptGameRead last =
      ReadKeptGame(FileText(player.KeptFile()), Fnv1a64(FileText(kGameDir / "ADV01.DAT")));
  ASSERT_TRUE(std::holds_alternative<KeptGame>(last));
  EXPECT_EQ(std::get<KeptGame>(last).linesTyped, lines.size());

  // Four runs at a time, each in a home of its own, killed at moments of their own. How long
  // a whole run takes is measured with four at a time too, so that the moments spread over
  // the runs as they go on a busy machine as well as on an idle one.
  constexpr int kKills = 100;
  constexpr int kLanes = 4;
  const std::array<Player, kLanes> timed{};
  const auto start = std::chrono::steady_clock::now();
  {
    std::array<pid_t, kLanes> running{};
    for (int lane = 0; lane < kLanes; ++lane)
      running[lane] = timed[lane].Start(Joined(lines), {"--autosave"});
    for (const pid_t pid : running) ::waitpid(pid, nullptr, 0);
  }
  const auto whole = std::chrono::steady_clock::now() - start;
  std::mt19937 random(26);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
  const std::array<Player, kLanes> players{};
  int offered = 0;
  for (int batch = 0; batch < kKills / kLanes; ++batch) {
    std::array<pid_t, kLanes> pids{};
    std::vector<std::pair<long long, int>> moments;
    const auto started = std::chrono::steady_clock::now();
    for (int lane = 0; lane < kLanes; ++lane) {
      fs::remove_all(players[lane].KeptDirectory());
      pids[lane] = players[lane].Start(Joined(lines), {"--autosave"});
      moments.emplace_back(moment(random), lane);
    }
    std::sort(moments.begin(), moments.end());
    for (const auto& [at, lane] : moments) {
      std::this_thread::sleep_until(started + std::chrono::microseconds(at));
      ::kill(pids[lane], SIGKILL);
    }
    std::array<std::size_t, kLanes> typed{};
    std::array<bool, kLanes> kept{};
    for (int lane = 0; lane < kLanes; ++lane) {
      SCOPED_TRACE(batch * kLanes + lane);
      const Player& lanePlayer = players[lane];
      int status = 0;
      ::waitpid(pids[lane], &status, 0);
      ASSERT_EQ(uninterrupted.rfind(lanePlayer.Out(), 0), 0u)
          << "the killed run's output is a start of the whole";
      kept[lane] = fs::exists(lanePlayer.KeptFile());
      // Killed before the first prompt: nothing is offered.
      if (!kept[lane]) continue;
      const KeptGameRead read =
          ReadKeptGame(FileText(lanePlayer.KeptFile()), Fnv1a64(FileText(kGameDir / "ADV01.DAT")));
      ASSERT_TRUE(std::holds_alternative<KeptGame>(read)) << std::get<std::string>(read);
      typed[lane] = std::get<KeptGame>(read).linesTyped;
      ASSERT_LE(typed[lane], lines.size());
    }
    // Taken up, with the lines not typed yet: the rest of the run that never stopped.
    for (int lane = 0; lane < kLanes; ++lane)
      pids[lane] = players[lane].Start(kept[lane] ? "y\n" + Joined(lines, typed[lane]) : "", {"--autosave"});
    for (int lane = 0; lane < kLanes; ++lane) {
      SCOPED_TRACE(batch * kLanes + lane);
      int status = 0;
      ::waitpid(pids[lane], &status, 0);
      const std::string resumed = players[lane].Out();
      if (!kept[lane]) {
        EXPECT_EQ(resumed.find(kQuestion), std::string::npos);
        continue;
      }
      const std::string answered = std::string(kQuestion) + "y\n";
      ASSERT_EQ(resumed.rfind(answered, 0), 0u) << resumed;
      EXPECT_TRUE(EndsWith(uninterrupted, resumed.substr(answered.size()))) << resumed;
      ++offered;
    }
  }
  // Most kills come after the first prompt; a machine that slows down mid-run moves a few
  // of them before it.
  EXPECT_GT(offered, kKills / 3);
}

TEST(KeptGameTest, NoSetsTheKeptGameAsideAndANewGameBegins) {
  Player player;
  const std::vector<std::string> lines = HalfTheGame();
  const std::string fresh = player.Run(Joined(lines));
  const std::string kept = FileText(player.KeptFile());
  const std::string again = player.Run("n\n" + Joined(lines));
  EXPECT_EQ(again, std::string(kQuestion) + "n\n" + fresh);
  EXPECT_EQ(FileText(player.PreviousFile()), kept) << "kept once more as the previous one";

  // --fresh does the same without asking.
  const std::string second = FileText(player.KeptFile());
  EXPECT_EQ(player.Run(Joined(lines), {"--autosave", "--fresh"}), fresh);
  EXPECT_EQ(FileText(player.PreviousFile()), second);
}

TEST(KeptGameTest, AFileThatCannotBeUsedIsNamedAndSetAsideAndTheGameStartsAfresh) {
  Player player;
  const std::vector<std::string> lines = HalfTheGame();
  player.Run(Joined(lines));
  const std::string good = FileText(player.KeptFile());
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  std::string damaged = good;
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x20);
  std::string later = good;
  later[8] = 9;
  // Another database's hash, the checksum made to match.
  std::string other = good.substr(0, good.size() - 8);
  other[10] = static_cast<char>(other[10] ^ 1);
  for (std::uint64_t sum = Fnv1a64(other), i = 0; i < 8; ++i, sum >>= 8)
    other.push_back(static_cast<char>(sum & 0xFF));
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() / 3), "it was cut short"},
      {"damaged", damaged, "it is damaged (its checksum does not match)"},
      {"from a later program", later, "it was made by a later talework"},
      {"for another database", other, "it belongs to another database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player.Dir().Write("bad", c.bytes);
    fs::copy_file(player.Dir().Path() / "bad", player.KeptFile(), fs::copy_options::overwrite_existing);
    std::string out = player.Run(Joined(lines));
    EXPECT_EQ(out.find(kQuestion), std::string::npos);
    std::replace(out.begin(), out.end(), '\n', ' ');  // the note is wrapped to the screen
    EXPECT_NE(out.find(std::string("The kept game cannot be taken up: ") + c.reason), std::string::npos)
        << out;
    EXPECT_NE(out.find("I WANT YOU TO"), std::string::npos) << "the game starts afresh";
    EXPECT_EQ(FileText(player.PreviousFile()), c.bytes) << "set aside, not deleted";
  }
}

TEST(KeptGameTest, ADatabaseChangedInPlaceSaysSoAndStartsAfresh) {
  Player player;
  const fs::path game = player.Dir().Path() / "gullrock";
  fs::copy(kGameDir, game);
  player.PlayIn(game);
  const std::vector<std::string> lines = HalfTheGame();
  player.Run(Joined(lines));
  const fs::path oldKept = player.KeptFile();
  ASSERT_TRUE(fs::exists(oldKept));
  std::ofstream(game / "ADV01.DAT", std::ios::app) << "\n";  // another version of the database
  std::string out = player.Run(Joined(lines));
  EXPECT_EQ(out.find(kQuestion), std::string::npos);
  std::replace(out.begin(), out.end(), '\n', ' ');
  EXPECT_NE(out.find("another version of this game's database"), std::string::npos) << out;
  EXPECT_NE(out.find("I WANT YOU TO"), std::string::npos) << "the game starts afresh";
  EXPECT_TRUE(fs::exists(oldKept)) << "the other version's game stays";
  EXPECT_TRUE(fs::exists(player.KeptFile()));
}

TEST(KeptGameTest, AGameThatEndsTakesItsKeptFileWithIt) {
  std::vector<std::string> lines = WalkthroughLines();
  // Won and answered, or won and left at the question "play again?" (the window closed).
  for (const std::size_t drop : {0, 1}) {
    SCOPED_TRACE(drop);
    Player player;
    const std::string out = player.Run(Joined(std::vector<std::string>(lines.begin(), lines.end() - drop)));
    EXPECT_NE(out.find("Well done"), std::string::npos);
    EXPECT_FALSE(fs::exists(player.KeptFile()));
    EXPECT_EQ(player.Run("").find(kQuestion), std::string::npos);
  }
}

TEST(KeptGameTest, WithoutAutosaveThePlainFrontEndKeepsNothing) {
  Player player;
  const std::vector<std::string> lines = HalfTheGame();
  const std::string plain = player.Run(Joined(lines), {});
  EXPECT_FALSE(fs::exists(player.KeptDirectory()));
  EXPECT_EQ(player.Run(Joined(lines), {"--autosave", "--no-autosave"}), plain);
  EXPECT_FALSE(fs::exists(player.KeptDirectory()));
}

TEST(KeptGameTest, TheSettingsFileAndTheCommandLineTurnItOnAndOff) {
  test::TempDir dir;
  dir.Write("talework.conf", "autosave = false\n");
  const fs::path settings = dir.Path() / "talework.conf";
  struct Case {
    std::vector<std::string> arguments;
    std::optional<bool> autosave;
    bool fresh;
  };
  const Case cases[] = {
      {{"talework"}, false, false},
      {{"talework", "--autosave"}, true, false},
      {{"talework", "--fresh"}, false, true},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = ParseOptions(c.arguments, settings);
    ASSERT_FALSE(parsed.exitStatus) << parsed.message;
    EXPECT_EQ(parsed.options.autosave, c.autosave) << c.arguments.back();
    EXPECT_EQ(parsed.options.fresh, c.fresh);
  }
  EXPECT_FALSE(ParseOptions({"talework"}).options.autosave) << "unset: the front-end decides";
  EXPECT_EQ(ParseOptions({"talework", "--no-autosave"}).options.autosave, false);
  dir.Write("talework.conf", "autosave = maybe\n");
  EXPECT_EQ(ParseOptions({"talework"}, settings).exitStatus, 2);
}

TEST(KeptGameTest, ADirectoryThatCannotBeWrittenIsSaidOnceAndThePlayGoesOn) {
  Player player;
  const std::vector<std::string> lines = HalfTheGame();
  const std::string plain = player.Run(Joined(lines), {});
  fs::create_directories(player.Dir().Path() / "data");
  player.Dir().Write("data/talework", "a file where the directory would be");
  EXPECT_EQ(player.Run(Joined(lines)), plain);
  const std::string errors = player.Errors();
  EXPECT_EQ(errors.rfind("talework: the game cannot be kept in ", 0), 0u) << errors;
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
}

}  // namespace
}  // namespace talework
