// The command line of talework: what each option takes, what ends the program at once, and
// the messages of a wrong command line.

#include <gtest/gtest.h>

#include "app/Options.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

// Calls ParseOptions directly, without starting the program, and checks the options, exit status
// and message it returns. Parse puts the program name in front, so a case lists only what a user
// types after it. Parse passes no settings file; checks that need one call ParseOptions themselves
// with a path in a temporary directory.
ParsedOptions Parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "talework");
  return ParseOptions(arguments);
}

TEST(OptionsTest, TakesEveryOptionInEitherForm) {
  // The -1 after --columns is an argument of its own and must be read as a value, not as an
  // option.
  const ParsedOptions parsed =
      Parse({"--ui=plain", "--scale", "integer", "--view=reading", "--columns", "-1", "--developer",
             "--seed=18446744073709551615", "--printer", "p.txt", "--screenshot", "s.png", "--transcript",
             "t.txt", "--record", "r.txt", "--replay", "in.txt", "."});
  ASSERT_FALSE(parsed.exitStatus) << parsed.message;
  const Options& o = parsed.options;
  EXPECT_EQ(o.ui, "plain");
  EXPECT_EQ(o.scale, "integer");
  EXPECT_EQ(o.view, "reading");
  EXPECT_EQ(o.columns, -1);
  EXPECT_TRUE(o.developer);
  // This is 2^64 - 1, the largest unsigned 64-bit value, so a signed or narrower seed would not
  // hold it.
  EXPECT_EQ(o.seed, 18446744073709551615u);
  // Joined in a fixed order, so a file name that lands in the wrong field fails as surely as a
  // lost one.
  EXPECT_EQ(o.printer + o.screenshot + o.transcript + o.record + o.replay, "p.txts.pngt.txtr.txtin.txt");
  EXPECT_EQ(o.gameDirectory, ".");
  // After "--" a word with a leading dash counts as the game directory; the message shows it was
  // looked up as one.
  EXPECT_EQ(Parse({"--", "-not-an-option"}).message, "talework: no game directory -not-an-option");
  // A flag can be given a value, and 0 turns it off although the option is present.
  EXPECT_FALSE(Parse({"--developer=0"}).options.developer);
  EXPECT_EQ(Parse({}).options.view, "");  // the classic view

  const test::TempDir dir;  // the view is remembered in the settings file
  dir.Write("talework.conf", "view = reading\n");
  EXPECT_EQ(ParseOptions({"talework"}, dir.Path() / "talework.conf").options.view, "reading");
  // The file still says reading, so this shows the command line winning over it.
  EXPECT_EQ(ParseOptions({"talework", "--view", "classic"}, dir.Path() / "talework.conf").options.view,
            "classic");
  dir.Write("pictures.conf", "pictures = blocks\n");  // and how the terminal draws pictures
  EXPECT_EQ(ParseOptions({"talework"}, dir.Path() / "pictures.conf").options.pictures, "blocks");
  EXPECT_EQ(Parse({"--pictures=pixels"}).options.pictures, "pixels");
}

TEST(OptionsTest, EndsAtOnceForHelpVersionAndAWrongCommandLine) {
  // The rows fix an order: --version wins over --help and over a bad value, a bad value wins over
  // --help, and --help wins over an unknown argument. So "--columns 50" gives status 0 beside
  // --version but 2 beside --help.
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string message;  // the start of it
  } cases[] = {
      {{"--help"}, 0, "talework: plays illustrated text adventures"},
      {{"-h", "--bogus"}, 0, "talework: plays"},                   // help before an unknown argument
      {{"--help", "--version"}, 0, "talework " TALEWORK_VERSION},  // the version before anything
      {{"--columns", "50", "--version"}, 0, "talework " TALEWORK_VERSION},
      {{"--columns", "50", "--help"}, 2, "talework: --columns: 50 not in {40,80,-1} (try --help)"},
      {{"--ui", "PLAIN"}, 2, "talework: --ui: PLAIN not in {plain,terminal,window} (try --help)"},
      {{"--seed", "-1"}, 2, "talework: Could not convert: --seed = -1 (try --help)"},
      {{"--view", "book"}, 2, "talework: --view: book not in {classic,reading} (try --help)"},
      {{"--pictures", "sixel"}, 2, "talework: --pictures: sixel not in {auto,pixels,blocks} (try --help)"},
      {{"--developer=maybe"}, 2, "talework: Could not convert: --developer = maybe (try --help)"},
      {{"--seed", "1", "--seed", "2"}, 2, "talework: --seed: At Most 1 required but received 2 (try --help)"},
      {{"--replay"}, 2, "talework: --replay: 1 required TEXT missing (try --help)"},
      {{"--bogus"}, 2, "talework: The following argument was not expected: --bogus (try --help)"},
      {{"--col", "80"}, 2, "talework: The following argument was not expected: --col (try --help)"},
      {{"-x"}, 2, "talework: The following argument was not expected: -x (try --help)"},
      {{".", "more"}, 2, "talework: The following argument was not expected: more (try --help)"},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.exitStatus, c.status) << c.arguments.front();
    // Searching backwards from position 0 can match only at the start, so the result is 0 for a
    // prefix and npos otherwise.
    EXPECT_EQ(parsed.message.rfind(c.message, 0), 0u) << c.arguments.front() << ": " << parsed.message;
  }
}

TEST(OptionsTest, HelpListsEveryOptionBesideItsText) {
  const std::string help = Parse({"--help"}).message;
  EXPECT_NE(help.find("\n  --columns INT:{40,80,-1}    Answer the columns question"), std::string::npos);
  // This name takes 35 columns, past column 30 where the text of --columns starts, so its text
  // moves to the next line.
  EXPECT_NE(help.find("\n  --ui TEXT:{plain,terminal,window}\n                              Front-end:"),
            std::string::npos);
  // These are checked for presence only, anywhere in the help.
  for (const char* option :
       {"--scale", "--view TEXT:{classic,reading}", "--developer", "--seed", "--printer", "--save-dir",
        "--screenshot", "--transcript", "--record", "--replay", "GAMEDIR"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace talework
