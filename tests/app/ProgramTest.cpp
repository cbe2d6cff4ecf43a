// Runs the built talework program as a user would, through its command line.

#include <gtest/gtest.h>

#include <string>

#include "support/DatabaseText.h"
#include "support/Shell.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

using ProcessResult = test::ShellRun;

// Runs talework with `arguments` (a shell fragment of our own making), `input` on its
// standard input, and returns its exit status and standard output.
ProcessResult Talework(const std::string& arguments, const std::string& input, const test::TempDir& dir) {
  dir.Write("input.txt", input);
  // The player's own settings file stays out of the test.
  const std::string command = "cd '" + dir.Path().string() + "' && XDG_CONFIG_HOME='" + dir.Path().string() +
                              "' '" + TALEWORK_BINARY + "' " + arguments + " < input.txt 2>stderr.txt";
  return test::RunShell(command);
}

TEST(ProgramTest, CommandLineErrorsEndWithStatusTwo) {
  test::TempDir dir;
  EXPECT_EQ(Talework("--no-such-option", "", dir).status, 2);
  EXPECT_EQ(Talework("--columns 50", "", dir).status, 2);
  EXPECT_EQ(Talework("no-such-directory", "", dir).status, 2);
  EXPECT_NE(dir.Read("stderr.txt").find("no game directory no-such-directory"), std::string::npos);
  EXPECT_EQ(Talework("one two", "", dir).status, 2);
}

TEST(ProgramTest, ADirectoryWithoutADatabaseIsReportedBeforeTheStartUpQuestions) {
  test::TempDir dir;
  const ProcessResult plain = Talework("--ui plain .", "80\n", dir);
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.out.find("How many columns"), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find("No adventure database ADV??.DAT in "), std::string::npos) << plain.out;
  const std::string errors = dir.Read("stderr.txt");
  EXPECT_EQ(errors.rfind("talework: No adventure database ADV??.DAT in ", 0), 0u) << errors;
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;

  // Developer mode asks for the adventure first; the report names the one asked for.
  const ProcessResult developer = Talework("--ui plain --developer .", "80\n1\n", dir);
  EXPECT_EQ(developer.status, 1);
  EXPECT_NE(developer.out.find("Adventure number (none found)"), std::string::npos) << developer.out;
  EXPECT_NE(developer.out.find("No adventure database ADV01.DAT in "), std::string::npos) << developer.out;
}

TEST(ProgramTest, HelpAndVersion) {
  test::TempDir dir;
  const ProcessResult help = Talework("--help", "", dir);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--columns"), std::string::npos);
  const ProcessResult version = Talework("--version", "", dir);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out,
            std::string("talework ") + TALEWORK_VERSION + ", plays databases of engine version 184\n");
}

TEST(ProgramTest, PlaysTheGameInTheCurrentDirectoryUntilTheInputEnds) {
  test::TempDir dir;
  test::DatabaseText d;
  d.version = 123;
  dir.Write("adv42.dat", d.Text());
  const ProcessResult run = Talework("--ui plain --seed 1", "80\n", dir);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("How many columns? 80\nDatabase version: 1.23 now loading!\nMemory/string free"),
            std::string::npos)
      << run.out;
}

TEST(ProgramTest, AMalformedDatabaseEndsWithStatusOneAndSaysWhere) {
  test::TempDir dir;
  dir.Write("ADV01.DAT", "\"TITLE\"\r\n7x\r\n");
  const ProcessResult run = Talework("--columns 80", "", dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("ADV01.DAT line 2: header value 2 (LastItem): expected an integer, found \"7x\""),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace talework
