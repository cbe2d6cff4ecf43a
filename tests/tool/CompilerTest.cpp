/*
 * Runs short game sources, written as string literals, through the compiler and checks either the
 * tables of the resulting image or the exact diagnostics. Tests that expect success assert that an
 * image exists before they dereference it; tests of wrong input turn the diagnostics into text and
 * compare wording, place and order. The sources start with the same three header lines, so the
 * line numbers in the expected errors depend on that header's length. The encoding tests come
 * first, then includes, error reporting and the limits of the format.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "taletool/Checker.h"
#include "tool/ToolTestSupport.h"

namespace talework::tool {
namespace {

using test::SourceFiles;

constexpr const char* kHeader =
    "AdventureTitle \"TEST\"\n"
    "MaxCarry 4\n"
    "StartRoom 1\n";

// The file name matters: `Compile()` is called without a root file, and the expected diagnostics
// begin with "game.tale:".
CompileResult CompileText(const std::string& text) {
  return SourceFiles{{{"game.tale", text}}}.Compile();
}

// Keeps the order in which the compiler returns the diagnostics, so comparing the whole vector
// also checks their sorting and that there are no extra ones.
std::vector<std::string> Errors(const CompileResult& result) {
  std::vector<std::string> lines;
  for (const Diagnostic& d : result.errors) lines.push_back(FormatDiagnostic(d));
  return lines;
}

TEST(CompilerTest, EncodesARuleAsTheRuleRecordGivesIt) {
  // Header 3, verb 10, noun 20, Here 998 with the last-condition mark, GetItem 998, message 12.
  const auto result = CompileText(std::string(kHeader) +
                                  "rule 10 20\n"
                                  "  if Here noun\n"
                                  "  do GetItem noun\n"
                                  "  do Print 12\n"
                                  "end\n");
  ASSERT_TRUE(result.image) << test::ErrorText(result);
  // The header holds 16 times the match length plus the command length less one: no match lines
  // and 4 command integers give 3. A condition is 16 bits, high byte first: the last-condition
  // mark, ten bits of argument, five of opcode. Here is opcode 2, so 32768 + 998 * 32 + 2 = 64706,
  // which is 252, 194. A command argument too big for one small integer takes two, the first with
  // 128 added: 998 = 3 * 256 + 230 gives 131, 230.
  EXPECT_EQ(result.image->ActionTable, (std::vector<Int16>{3, 10, 20, 252, 194, 52, 131, 230, 12}));
}

// Names may be used before their declaration: `vault` is the treasure room long before its room
// line. Each kind of name has its own numbering, so `lamp` is noun 3 in the rule's head but item 0
// in PutItem.
TEST(CompilerTest, NamesNumbersKeywordsAndTheTablesTheyFill) {
  const auto result = CompileText(std::string(kHeader) +
                                  "TreasureRoom vault\n"
                                  "flag door_open 5\n"
                                  "verb 0 -\n"
                                  "verb put PUT PLACE*\n"
                                  "noun 0 -\n"
                                  "noun 3 lamp LAMP LANTERN    ; nouns 1 and 2 are filled with empty lists\n"
                                  "noun key \",KEY,\"\n"
                                  "prep 0 -\n"
                                  "prep 1 -\n"
                                  "prep in IN INTO\n"
                                  "adverb 0 - \"\"\n"
                                  "substitution \",PICK UP,=TAKE,\"\n"
                                  "message 52 hall_text \"*A hall.\"\n"
                                  "message \"Done.\"\n"
                                  "room 0 -\n"
                                  "room hall north vault text hall_text picture 3\n"
                                  "room vault south hall textcode 200\n"
                                  "item lamp \" lamp\" at hall noun lamp attributes 2\n"
                                  "item key \"key\" at carried\n"
                                  "objectpicture hall lamp 7\n"
                                  "spare -5\n"
                                  "rule put lamp\n"
                                  "  prep in\n"
                                  "  partp none any\n"
                                  "  adverb any\n"
                                  "  if Logic Or\n"
                                  "  if FlagSet door_open\n"
                                  "  if VarIs room 2 second 7\n"
                                  "  do PutItem lamp vault\n"
                                  "  do SetPrompt 53\n"
                                  "  do Special RestoreGame 0\n"
                                  "  do Print 53\n"
                                  "end\n");
  ASSERT_TRUE(result.image) << test::ErrorText(result);
  const DatImage& d = *result.image;
  EXPECT_EQ(d.TreasureRoom, 2);
  // A `-` entry becomes a lone comma, and listed words are joined with a comma on both sides of
  // each. A quoted entry, such as the one for `key`, is stored as written.
  EXPECT_EQ(d.VerbWords, (std::vector<std::string>{",", ",PUT,PLACE*,"}));
  // An entry without a number takes the one after the last: `key` follows noun 3 and becomes 4,
  // which makes five entries with the filled gaps.
  EXPECT_EQ(d.NounWords, (std::vector<std::string>{",", ",", ",", ",LAMP,LANTERN,", ",KEY,"}));
  EXPECT_EQ(d.PrepWords[2], ",IN,INTO,");
  EXPECT_EQ(d.AdverbWords, (std::vector<std::string>{""}));
  EXPECT_EQ(d.Substitutions, (std::vector<std::string>{",PICK UP,=TAKE,"}));
  // The unnumbered message follows 52 and becomes 53, so the table runs from 0 to 53.
  EXPECT_EQ(d.Messages.size(), 54u);
  EXPECT_EQ(d.Messages[52], "*A hall.");
  // Message numbers from 52 on are stored 76 higher, because 52 is already a command opcode
  // (GetItem): text 52 becomes 128 here, and Print 53 becomes 129 in the rule. `textcode` stores
  // its number unchanged, as the 200 of the next room shows.
  EXPECT_EQ(d.Rooms[1], (RoomEntry{2, 0, 0, 0, 0, 0, 128, 3}));
  EXPECT_EQ(d.Rooms[2], (RoomEntry{0, 1, 0, 0, 0, 0, 200, 0}));
  EXPECT_EQ(d.Items[0], (ItemEntry{" lamp", 1, 3, 2}));
  EXPECT_EQ(d.Items[1].location, -1);
  EXPECT_EQ(d.ObjectPictures[0], (PictureEntry{1, 0, 7}));
  EXPECT_EQ(d.SpareNumbers, (std::vector<Int16>{-5}));
  // Header: match length 4, command length 11. Match: prep 2, participle none with any second
  // noun, adverb any. Logic 1; FlagSet 5; VarIs 32, 2 with second-word opcode 7; then
  // PutItem 0 2, SetPrompt 129, Special 1 0, message 53 as 128 129.
  EXPECT_EQ(d.ActionTable,
            (std::vector<Int16>{4 * 16 + 10, 1,  3, 0xC2, 0x81, 0,   0x40,         //
                                0,           63, 0, 168,  4,    20,  128 | 0, 71,  //
                                62,          0,  2, 119,  128,  129, 110,     1,  0, 128, 129}));
}

// In the first source the missing `do` is the only error, which shows that `go` was found in
// dir/parts/words.tale. In the second, the loop is reported at the include line that closes it, in
// b.tale, and reading still goes on to the next include of a.tale.
TEST(CompilerTest, IncludesAreReadRelativeToTheIncludingFile) {
  SourceFiles files{
      {{"dir/game.tale", std::string(kHeader) + "include \"parts/words.tale\"\nrule go any\nend\n"},
       {"dir/parts/words.tale", "verb 0 -\nverb go GO\n"}}};
  const auto result = files.Compile("dir/game.tale");
  EXPECT_EQ(Errors(result),
            (std::vector<std::string>{"dir/game.tale:5:1: error: a rule needs at least one `do` "
                                      "line (`do Nothing` does nothing)"}));
  SourceFiles loops{{{"a.tale", std::string(kHeader) + "include \"b.tale\"\ninclude \"gone.tale\"\n"},
                     {"b.tale", "include \"a.tale\"\n"}}};
  EXPECT_EQ(Errors(loops.Compile("a.tale")),
            (std::vector<std::string>{
                "a.tale:1:1: error: there is no rule: the action table needs at least one",
                "a.tale:5:9: error: cannot read the included file \"gone.tale\"",
                "b.tale:1:9: error: \"a.tale\" includes itself (through the files that include it)"}));
}

TEST(CompilerTest, ReportsEveryErrorOfTheFilesWithItsPlace) {
  SourceFiles files{{{"game.tale", std::string(kHeader) +               // lines 1-3
                                       "room 1 hall north cellar\n"     // 4: unknown room
                                       "message \"He said \"hi\".\"\n"  // 5: a double quote
                                       "include \"more.tale\"\n"        // 6
                                       "rule 1 any\n"                   // 7
                                       "  if Carried lamp 3\n"          // 8: argument count
                                       "  do GetItem noun\n"            // 9
                                       "  if Always\n"                  // 10: order
                                       "  do Frobnicate\n"              // 11: unknown command
                                       "  do SetFlag noun\n"            // 12: 998 as a raw number
                                       "end\n"                          // 13
                                       "item lamp \"lamp\" at hall\n"   // 14
                                       "item lamp \"lamp\"\n"},         // 15: duplicate name
                     {"more.tale", "verb 0 -\nverb take TAKE\nnoun 0 - 1,2\nmessage \"open\n"}}};
  const auto result = files.Compile();
  EXPECT_FALSE(result.image);
  // The errors are ordered by file and then by line, not by when they are found: `cellar` can only
  // be called unknown once all files are read, yet it comes first.
  EXPECT_EQ(Errors(result),
            (std::vector<std::string>{
                "game.tale:4:19: error: unknown room `cellar`",
                "game.tale:5:18: error: a blank must follow a text's closing double quote; a double quote "
                "inside a text is written twice (\"He said \"\"no\"\"\")",
                "game.tale:8:6: error: Carried takes 1 argument, found 2",
                "game.tale:10:3: error: a rule's `if` lines come before its `do` lines",
                "game.tale:11:6: error: unknown command `Frobnicate`",
                "game.tale:12:14: error: `noun` stands for 998, 999 or 997 only where an argument is read as "
                "an item "
                "or a word; here the number itself is used, so write it as a number",
                "game.tale:15:6: error: the item name `lamp` is already declared at game.tale:14",
                "more.tale:3:10: error: a word cannot hold a comma: quote the whole entry instead",
                "more.tale:4:9: error: this text has no closing double quote on its line",
            }));
}

// Most cases lie just past a limit. Those limits follow from the encoding: ten argument bits allow
// 1023, and a command length stored less one in four bits allows 16.
TEST(CompilerTest, RefusesWhatTheDatabaseCannotHold) {
  const std::string longText(256, 'x');
  const struct {
    std::string source;
    std::string error;
  } cases[] = {
      {"message \"" + longText + "\"\n", "this text has 256 characters, a database text holds at most 255"},
      {"rule 1 any\n  do SetCounter 40000\nend\n", "a number 40000 is outside 0 to 32767"},
      {"rule 1 any\n  if VarIs 1 1024\n  do Nothing\nend\n", "a number 1024 is outside 0 to 1023"},
      {"rule 1 any\n  do Print 0\nend\n", "message 0 cannot be printed by a rule: the opcode 0 does nothing"},
      {"rule 0 any\n  do Nothing\nend\n", "verb 0 marks automatic and continuation rules"},
      {"rule 1 any\n  prep 64\n  do Nothing\nend\n", "preposition 64 is outside 0 to 63"},
      {"rule 1 any\n" + std::string(17, ' ') + "\n" +
           [] {
             // Look takes no argument and so one integer, which makes 17 lines exactly one too
             // many.
             std::string lines;
             for (int i = 0; i < 17; ++i) lines += "  do Look\n";
             return lines;
           }() +
           "end\n",
       "the commands take 17 integers, at most 16 fit"},
      {"bytes 256\n", "an action-table integer 256 is outside 0 to 255"},
      {"flag lamp_lit 64\n", "flags are numbered 0 to 63"},
      {"flag dark 3\n", "the flag name `dark` is already declared by the engine"},
      {"room 0 noun\n", "`noun` is a keyword here and cannot name a room"},
      {"StartRoom 2\n", "StartRoom is already given"},
      {"frob\n", "expected a statement"},
  };
  for (const auto& c : cases) {
    // The valid rule in front keeps the error about a missing rule out of the way, so the first
    // error comes from the case's own source.
    const auto result = CompileText(std::string(kHeader) + "rule 1 any\n  do Nothing\nend\n" + c.source);
    ASSERT_FALSE(result.errors.empty()) << c.source;
    // Only part of the message is compared; place and any later errors are left open.
    EXPECT_NE(result.errors[0].message.find(c.error), std::string::npos)
        << c.source << "\ngave: " << test::ErrorText(result);
  }
  const auto empty = CompileText(kHeader);
  EXPECT_EQ(Errors(empty),
            (std::vector<std::string>{"game.tale:1:1: error: there is no rule: the action table "
                                      "needs at least one"}));
  const auto tooMany = CompileText(std::string(kHeader) + "rule 1 any\n  do Nothing\nend\n" + [] {
    std::string rooms;
    // Runs from 0 to kMaxRoom + 1 inclusive, which is 102 rooms for a highest number of 100: the
    // last one is the first that does not fit.
    for (int i = 0; i <= kMaxRoom + 1; ++i) rooms += "room -\n";
    return rooms;
  }());
  EXPECT_EQ(
      Errors(tooMany).back(),
      "game.tale:" + std::to_string(6 + kMaxRoom + 2) +
          ":1: error: there are 102 rooms, but the engine's table holds only numbers 0 to 100 (compiling "
          "stops here)");
}

}  // namespace
}  // namespace talework::tool
