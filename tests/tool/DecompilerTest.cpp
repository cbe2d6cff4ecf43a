#include "taletool/Decompiler.h"

#include <gtest/gtest.h>

#include "tool/ToolTestSupport.h"

namespace talework::tool {
namespace {

TEST(DecompilerTest, WritesRulesWithNamesAndMessagesWithTheirTexts) {
  DatImage d;
  d.AdventureTitle = "KITE";
  d.MaxCarry = 3;
  d.StartRoom = 1;
  d.DatabaseVersion = 100;
  d.VerbWords = {",", ",TAKE,GET,"};
  d.NounWords = {",", ",LAMP,LANTERN,"};
  d.PrepWords = {","};
  d.AdverbWords = {","};
  d.Substitutions = {",PICK UP,=TAKE,"};
  // Twelve empty texts put the real one at index 12, the message the first rule prints.
  d.Messages = {"", "", "", "", "", "", "", "", "", "", "", "", "Taken, with thanks."};
  d.Rooms = {RoomEntry{}, RoomEntry{0, 0, 0, 0, 0, 0, 52, 0}};
  d.Items = {{"brass lamp", 1, 1, 2}};
  d.ObjectPictures = {{0, 0, 0}};
  d.SpareNumbers = {0};
  // A rule (header 3, TAKE LAMP, Here 998 with the mark, GetItem 998, message 12), an
  // automatic rule with Logic Or and FlagSet 34, and a rule whose command area overruns.
  d.ActionTable = {3, 1, 1,  252, 194, 52,  131, 230, 12,  //
                   0, 0, 50, 0,   63,  132, 72,  76,       //
                   0, 1, 0,  128, 0,   54};
  const std::string source = Decompile(d, "ADV01.DAT");
  // The section is compared up to the end of the source, so anything written after the last rule
  // fails too.
  const std::string rules = source.substr(source.find("; Rules"));
  EXPECT_EQ(
      rules,
      "; Rules, in the order the scan reads them\n"
      "\n"
      "; rule 0, index 0\n"
      "rule take lamp\n"
      "  if Here noun\n"
      "  do GetItem noun\n"
      "  do Print 12  ; \"Taken, with thanks.\"\n"
      "end\n"
      "\n"
      "; rule 1, index 9\n"
      "auto 50\n"
      "  if Logic Or\n"
      "  if FlagSet room_changed\n"
      "  do Look\n"
      "end\n"
      "\n"
      "; rule 2, index 17, does not decode: its command area of 1 integers ends inside GotoRoom (the command "
      "area overruns). Its integers as they stand:\n"
      "bytes 0 1 0 128 0 54\n");
  EXPECT_NE(source.find("substitution 0 \",PICK UP,=TAKE,\"\n"), std::string::npos);
  EXPECT_NE(source.find("room 1 room1 textcode 52  ; (no such message)\n"), std::string::npos) << source;
  EXPECT_NE(source.find("item 0 lamp \"brass lamp\" at room1 noun lamp attributes 2\n"), std::string::npos);
  // The UTF-8 byte order mark put in front must be accepted and leave no trace in the image.
  const CompileResult back = test::SourceFiles{{{"game.tale", "\xEF\xBB\xBF" + source}}}.Compile();
  ASSERT_TRUE(back.image) << test::ErrorText(back);
  EXPECT_TRUE(*back.image == d);
}

}  // namespace
}  // namespace talework::tool
