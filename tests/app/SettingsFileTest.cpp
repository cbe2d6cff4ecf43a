// The settings file: every long option as `name = value`, the command line winning.

#include <gtest/gtest.h>

#include "app/Options.h"
#include "host/UserDirectories.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

// An empty exitStatus means the options were accepted and the program may go on; a refused
// settings file gives status 2 and a message.
TEST(SettingsFileTest, GivesDefaultsThatTheCommandLineOverrides) {
  test::TempDir dir;
  // Each call rewrites the same talework.conf, so a case sees only its own settings. The program
  // name goes in front because ParseOptions takes the whole argument list.
  const auto parse = [&dir](const std::string& settings, std::vector<std::string> arguments) {
    dir.Write("talework.conf", settings);
    arguments.insert(arguments.begin(), "talework");
    return ParseOptions(arguments, dir.Path() / "talework.conf");
  };
  // Mixes both comment signs, an empty line, blanks around a name and its value, and quotes, which
  // do not become part of the value.
  const ParsedOptions both = parse(
      "# my settings\n\ncolumns = 40\nscale = integer\n  ui=plain  \ndeveloper = true\nseed = 7\n"
      "transcript = \"my game.txt\"\n; more\n",
      {"--columns", "80"});
  ASSERT_FALSE(both.exitStatus) << both.message;
  EXPECT_EQ(both.options.columns, 80);  // the command line wins
  EXPECT_EQ(both.options.scale, "integer");
  EXPECT_EQ(both.options.ui, "plain");
  EXPECT_TRUE(both.options.developer);
  EXPECT_EQ(both.options.seed, 7u);
  EXPECT_EQ(both.options.transcript, "my game.txt");
  EXPECT_FALSE(parse("developer = no\n", {}).options.developer);
  EXPECT_EQ(ParseOptions({"talework"}, dir.Path() / "none.conf").exitStatus,
            std::nullopt);  // no file, no defaults

  const std::string file = (dir.Path() / "talework.conf").string();
  // The leading number is the line within the file: the first case has a good line before the bad
  // one, hence 2. The last case leaves the wording after the number open.
  const struct {
    std::string settings;
    std::string message;  // after "talework: settings file FILE:"
  } bad[] = {
      {"columns = 40\ncolumns 40\n", "2: expected name = value, found \"columns 40\""},
      {"colour = red\n", "1: no setting \"colour\""},
      {"help = true\n", "1: no setting \"help\""},
      {"columns = 50\n", "1: --columns: 50 not in {40,80,-1}"},
      {"developer = maybe\n", "1: developer is true or false, not \"maybe\""},
      {"seed = many\n", "1: "},
  };
  for (const auto& c : bad) {
    const ParsedOptions parsed = parse(c.settings, {});
    EXPECT_EQ(parsed.exitStatus, 2) << c.settings;
    // With position 0, rfind can only match at the start, so this compares a prefix.
    EXPECT_EQ(parsed.message.rfind("talework: settings file " + file + ":" + c.message, 0), 0u)
        << c.settings << parsed.message;
  }
}

TEST(SettingsFileTest, LivesInTheUsersConfigDirectory) {
  if (TALEWORK_ON_WINDOWS) GTEST_SKIP() << "the XDG folders are POSIX's; Windows asks its known folders";
  // The lookup function replaces the real environment: it answers XDG_CONFIG_HOME with config and
  // every other name with home.
  const auto in = [](std::string config, std::string home) {
    return SettingsFile(
               [=](const char* name) { return std::string(name) == "XDG_CONFIG_HOME" ? config : home; })
        .string();
  };
  EXPECT_EQ(in("/c", "/h"), "/c/talework/talework.conf");
  EXPECT_EQ(in("", "/h"), "/h/.config/talework/talework.conf");
  // The XDG rules want an absolute path, so a relative one is passed over for the home directory.
  EXPECT_EQ(in("relative", "/h"), "/h/.config/talework/talework.conf");
  EXPECT_EQ(in("", ""), "");
}

}  // namespace
}  // namespace talework
