/*
 * Compiles small game sources, spoils some of the results, and compares the checker's findings
 * with the expected text. Most tests start from kClean, a game that must give no finding, so
 * whatever is reported comes from what the test added or changed. Compiled turns source into
 * tables, CheckDatabase inspects them, and Text joins the findings for comparison. The last test
 * goes through CheckFile instead, which takes the bytes of a database file and so also meets files
 * that cannot be loaded.
 */
#include "taletool/Checker.h"

#include <gtest/gtest.h>

#include <functional>

#include "tool/ToolTestSupport.h"

namespace talework::tool {
namespace {

using Severity = Finding::Severity;

// A small game with nothing wrong in it: two rooms joined both ways, a lamp, a loop.
const std::string kClean = R"(AdventureTitle "CLEAN"
MaxCarry 4
StartRoom hall
verb 0 -
verb take TAKE GET
verb go GO
noun 0 -
noun lamp LAMP
prep 0 -
adverb 0 -
message 0 ""
message 1 "Taken."
message 52 hall_text "*You are in a hall."
message cellar_text "*You are in a cellar."
room 0 -
room hall down cellar text hall_text
room cellar up hall text cellar_text
item lamp "lamp" at hall noun lamp attributes 2
rule take lamp
  if Here lamp
  if Logic OpenGroup
  if FlagClear dark
  if Logic CloseGroup
  do GetItem lamp
  do Print 1
end
rule go any
  do BeginLoop
end
continuation
  if CounterAbove 0
  do DecCounter
  do EndLoop
end
)";

// A failed compile is recorded with its errors, and an empty image is returned so that the calling
// test can go on. ASSERT_TRUE cannot be used here, since it needs a function that returns void.
DatImage Compiled(const std::string& source) {
  const CompileResult result = test::SourceFiles{{{"game.tale", source}}}.Compile();
  EXPECT_TRUE(result.image) << test::ErrorText(result);
  return result.image.value_or(DatImage{});
}

// No findings give an empty string, so comparing with "" is the test for silence, and a failure
// shows each unexpected finding in full.
std::string Text(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) text += FormatFinding("ADV01.DAT", f) + "\n";
  return text;
}

TEST(CheckerTest, IsQuietOnACleanGame) {
  EXPECT_EQ(Text(CheckDatabase(Compiled(kClean))), "");
}

// The expected places depend on the size of kClean. Its three rules fill integers 0 to 26 of the
// action table, so an appended rule is rule 3 at index 27. Its last message is 53, because
// cellar_text takes the number after 52. A change to kClean can shift these numbers in many rows.
TEST(CheckerTest, FindsEachFaultInAFixtureMadeToHaveIt) {
  const struct {
    std::string fault;
    // Rows with "bytes" write raw integers to build rules that the rule statement would not
    // produce. In "bytes 0 1 0 128 0 52" the header 0 stands for a command area of one integer,
    // but 52 is GetItem, which still needs its argument.
    std::string rules;                     // source appended to the clean game
    // For damage made after compiling, such as an exit to room 3 when the rooms end at 2. The
    // source form of that fault, an unknown room name, is already refused by the compiler.
    std::function<void(DatImage&)> spoil;  // or a change made to the compiled tables
    Severity severity;
    // The start of the finding without its file and severity label; the real message may go on
    // after it.
    std::string expected;
  } cases[] = {
      {"a highest index beyond its table", "", [](DatImage& d) { d.Items.resize(kMaxItem + 2); },
       Severity::Error, "header: LastItem 129 is beyond the engine's table, which holds rows 0 to 128"},
      {"a message code naming no message", "rule take any\n  do Print 60\nend\n", nullptr, Severity::Error,
       "rule 3 (index 27), command 1: message 60 (code 136) does not exist: the messages end at 53"},
      {"a room text code naming no message", "", [](DatImage& d) { d.Rooms[1][kRoomTextField] = 300; },
       Severity::Error,
       "rooms, row 1: the room text: message 224 (code 300) does not exist: the messages end at 53"},
      {"a room text code below 128", "", [](DatImage& d) { d.Rooms[2][kRoomTextField] = 12; },
       Severity::Error, "rooms, row 2: the text code 12 is no room text"},
      {"an item in a room that does not exist", "", [](DatImage& d) { d.Items[0].location = 7; },
       Severity::Error, "items, row 0: starts in room 7, which does not exist"},
      {"an exit to a room that does not exist", "", [](DatImage& d) { d.Rooms[1][2] = 3; }, Severity::Error,
       "rooms, row 1: the exit east leads to room 3, which does not exist"},
      {"a match area that cuts an item", "bytes 16 1 0 128 128 0 0\n", nullptr, Severity::Error,
       "rule 3 (index 27): its integers do not make a rule: its match area ends inside a participle's second "
       "noun"},
      {"a command area overrun", "bytes 0 1 0 128 0 52\n", nullptr, Severity::Error,
       "rule 3 (index 27): its integers do not make a rule: its command area of 1 integers ends inside "
       "GetItem"},
      {"a missing last-condition mark", "bytes 0 1 0 0 0 0 0\n", nullptr, Severity::Error,
       "rule 3 (index 27): its integers do not make a rule: no condition word with the last-condition mark"},
      {"a group left open", "rule take any\n  if Logic OpenGroup\n  if Here lamp\n  do Nothing\nend\n",
       nullptr, Severity::Error, "rule 3 (index 27): 1 group(s) opened and never closed"},
      {"a group closed that was never opened", "rule take any\n  if Logic CloseGroup\n  do Nothing\nend\n",
       nullptr, Severity::Error, "rule 3 (index 27), condition 1 (Logic): CloseGroup without an open group"},
      {"a flag number above 63", "rule take any\n  do SetFlag 64\nend\n", nullptr, Severity::Error,
       "rule 3 (index 27), command 1 (SetFlag): flag number 64 is above 63"},
      {"a variable number above 63", "rule take any\n  do SetVar 1 64\nend\n", nullptr, Severity::Error,
       "rule 3 (index 27), command 1 (SetVar): variable number 64 is above 63"},
      {"a room no exit reaches", "room attic text cellar_text\n", nullptr, Severity::Warning,
       "rooms, row 3: no exit leads here from the start room"},
      {"a vocabulary entry that is no comma list", "verb drop \"DROP\"\n", nullptr, Severity::Error,
       "verbs, row 3: \"DROP\" is not a comma list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    // Compiled anew for each case, since spoil changes the tables in place.
    DatImage image = Compiled(kClean + c.rules);
    // The test is needed because calling an empty std::function throws.
    if (c.spoil) c.spoil(image);
    const std::vector<Finding> findings = CheckDatabase(image);
    // Stops here when nothing was found, because findings[0] below would then not exist.
    ASSERT_FALSE(findings.empty());
    const std::string first = FormatFinding("ADV01.DAT", findings[0]);
    EXPECT_EQ(findings[0].severity, c.severity) << first;
    const std::string label = c.severity == Severity::Error ? "ADV01.DAT: error: " : "ADV01.DAT: warning: ";
    // Compares the first finding up to the length of the expected text. One fault may lead to
    // further findings, and these appear in the failure message.
    EXPECT_EQ(first.substr(0, label.size() + c.expected.size()), label + c.expected) << Text(findings);
  }
}

TEST(CheckerTest, EndLoopNeedsABeginLoopInAnEarlierRule) {
  // The loop in the clean game is fine; one opened in the same rule is not: the loop's start
  // is pushed only when the scan reads the next rule.
  const DatImage image = Compiled(kClean + "rule take any\n  do BeginLoop\n  do EndLoop\nend\n");
  // No finding here: the BeginLoop in rule 1 of the clean game is an earlier one and satisfies
  // this EndLoop.
  EXPECT_EQ(Text(CheckDatabase(image)), "");
  // Here rule 0 holds the one BeginLoop of the game, so no earlier rule can have opened the loop.
  const std::string early = R"(AdventureTitle "LOOP"
MaxCarry 4
StartRoom 1
room 0 -
room 1 - text 52
message 52 "*A room."
verb 0 -
verb go GO
rule go any
  do BeginLoop
  do EndLoop
end
)";
  EXPECT_EQ(Text(CheckDatabase(Compiled(early))),
            "ADV01.DAT: error: rule 0 (index 0), command 2 (EndLoop): EndLoop with no BeginLoop in an "
            "earlier rule\n");
}

// The same attic without the GotoRoom rule gives the "no exit leads here" warning in the fault
// table above.
TEST(CheckerTest, ARoomEnteredByGotoRoomCountsAsReached) {
  const DatImage image =
      Compiled(kClean + "room attic text cellar_text\nrule go any\n  do GotoRoom attic\nend\n");
  EXPECT_EQ(Text(CheckDatabase(image)), "");
}

TEST(CheckerTest, ReadsAFileTheEngineRefusesAndNamesTheFault) {
  DatImage image = Compiled(kClean);
  // Sizing to 200 + 5 entries makes 204 the last index. The new entries are empty comma lists, so
  // the table size stays the single fault.
  image.VerbWords.resize(kMaxVerb + 5, ",");
  const std::vector<Finding> findings = CheckFile("ADV01.DAT", WriteDatImage(image));
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].message, "LastVerb 204 is beyond the engine's table, which holds rows 0 to 200");
  // This text stops after two lines, too early for a database, and must end in one error and not a
  // crash.
  const std::vector<Finding> broken = CheckFile("ADV01.DAT", "\"T\"\r\n5\r\n");
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].severity, Severity::Error);
  EXPECT_NE(broken[0].message.find("the file ends here"), std::string::npos) << broken[0].message;
}

}  // namespace
}  // namespace talework::tool
