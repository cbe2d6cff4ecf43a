// The choice of the front-end as a user meets it: one that cannot start here gives way to
// the next with one line on standard error, and the program never waits invisibly.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "support/Shell.h"
#include "support/TestEngine.h"

namespace talework {
namespace {
namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string errors;
};

// Runs `program` on the sample game with `environment` (assignments for env) and
// `arguments`, no input, and at most 30 seconds.
ProgramRun Talework(const test::TempDir& dir, const std::string& program, const std::string& environment,
                    const std::string& arguments) {
  const fs::path game = fs::path(TALEWORK_DATA_DIR) / "games" / "sample";
  const std::string command = "cd '" + dir.Path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                              environment + " ASAN_OPTIONS=detect_leaks=0 timeout 30 '" + program +
                              "' --columns 80 " + arguments + " '" + game.string() +
                              "' </dev/null 2>stderr.txt";
  const test::ShellRun shell = test::RunShell(command);
  return ProgramRun{shell.status, shell.out, dir.Read("stderr.txt")};
}

TEST(FrontendFallbackTest, AWindowThatCannotOpenGivesWayToPlainLines) {
  test::TempDir dir;
  // The program alone, without the modules that are built beside it.
  const fs::path lonely = dir.Path() / "talework";
  fs::copy_file(TALEWORK_BINARY, lonely);
  struct Case {
    const char* what;
    std::string program;
    std::string environment;
    std::string error;
  };
  const Case cases[] = {
      {"no display", TALEWORK_BINARY, "",
       "the window cannot start (DISPLAY and WAYLAND_DISPLAY are not set)"},
      {"no module", lonely.string(), "DISPLAY=:97", "the window cannot start (the module talework_window.so"},
      {"only an invisible driver", TALEWORK_BINARY, "DISPLAY=:97 SDL_VIDEODRIVER=offscreen",
       "the window cannot start (no display"},
  };
  for (const Case& c : cases) {
    if (c.what == std::string("only an invisible driver") && !TALEWORK_HAS_WINDOW) continue;
    const ProgramRun run = Talework(dir, c.program, c.environment, "--ui window");
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.errors.rfind("talework: " + c.error, 0), 0u) << c.what << ": " << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << c.what << ": one line, " << run.errors;
    EXPECT_NE(run.out.find("Database version:"), std::string::npos) << c.what << ": played on plain lines";
  }
}

TEST(FrontendFallbackTest, ErrorsThatEndTheProgramGoToStandardErrorToo) {
  test::TempDir dir;
  fs::create_directory(dir.Path() / "empty");
  const std::string command = "cd '" + dir.Path().string() + "' && '" + TALEWORK_BINARY +
                              "' --ui plain --columns 80 empty </dev/null >out.txt 2>stderr.txt";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_EQ(dir.Read("stderr.txt").rfind("talework: No adventure database ADV??.DAT in ", 0), 0u)
      << dir.Read("stderr.txt");
  EXPECT_NE(dir.Read("out.txt").find("No adventure database ADV??.DAT in "), std::string::npos);
}

}  // namespace
}  // namespace talework
