// What taletool prints: a file name or a database value with control bytes in it is shown
// escaped, never sent to the terminal raw; a flood of errors is cut to the first hundred.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestEngine.h"
#include "tool/ToolTestSupport.h"

namespace talework::tool {
namespace {

namespace fs = std::filesystem;
using test::RunTool;

// A terminal's title set by an OSC sequence, then DEL, a raw C1 CSI and the same in UTF-8.
const std::string kControls = "\x1B]0;owned\x07\x7F\x9B\xC2\x9B";
// How a message shows it.
const std::string kEscaped = "\\e]0;owned\\x07\\x7F\\x9B\\u009B";
// Control bytes a source line can hold (a C1 control is not code page 437, a semicolon
// starts a comment): a screen cleared.
const std::string kSourceControls = "\x1B[2J\x07\x7F";

// The place of the first byte a terminal would take as a command (a C0 control other than
// the line end, DEL, a C1 control raw or as a UTF-8 character), or npos.
std::size_t ControlAt(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F || (byte >= 0x80 && byte <= 0x9F)) return i;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 1;
    if (length == 1 || i + length > text.size()) continue;
    bool sequence = true;
    for (std::size_t k = 1; k < length; ++k)
      sequence = sequence && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!sequence) continue;
    if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return i;
    i += length - 1;  // continuation bytes are no C1 controls
  }
  return std::string_view::npos;
}

TEST(TaleToolMessagesTest, ControlBytesInNamesAndValuesAreShownEscaped) {
  if (TALEWORK_ON_WINDOWS) GTEST_SKIP() << "Windows allows no control characters in file names";
  talework::test::TempDir dir;
  const auto at = [&dir](const std::string& name) { return (dir.Path() / name).string(); };
  dir.Write("game.tale", test::kSmallGame);
  ASSERT_EQ(RunTool({"compile", at("game.tale"), "-o", at("GAME.DAT")}).status, 0);
  const std::string database = dir.Read("GAME.DAT");
  const auto replaced = [&database](const std::string& what, const std::string& with) {
    std::string changed = database;
    return changed.replace(changed.find(what), what.size(), with);
  };
  dir.Write(kControls + ".DAT", database);
  dir.Write("title.DAT", replaced("*You are in a hall.", "*You are" + kControls + " here."));
  dir.Write("header.DAT", replaced("\r\n0\r\n", "\r\n" + kControls + "\r\n"));
  dir.Write("verbs.DAT", replaced(",LOOK,L,", kControls));
  dir.Write("token.tale", std::string(test::kSmallGame) + "frob" + kSourceControls + "\n");
  dir.Write("c1.tale", std::string(test::kSmallGame) + "message \"a\xC2\x9B" + "b\"\n");
  dir.Write("include.tale", std::string(test::kSmallGame) + "include \"" + kSourceControls + "\"\n");
  dir.Write(kControls + ".PAK",
            {'\xFD', 0, 0, 0, 0, 19, 0, 26, 0, 4, 0, 1, 0, 0, 0, '\xA2', 0, '\xF2', 0, 1, 0, 0, 0, 1, 27, 0});
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string shown;  // in the output or the messages
  } cases[] = {
      {{"decompile", at("gone" + kControls + ".DAT")}, 2, "gone" + kEscaped + ".DAT\": No such file"},
      {{"decompile", at(kControls + ".DAT")}, 0, "; \\x1B]0;owned\\x07\\x7F\\x9B\\xC2\\x9B.DAT, decompiled"},
      {{"decompile", at("title.DAT")}, 0, "message 52 \"*You are←]0;owned•⌂¢┬¢ here.\""},
      {{"decompile", at("header.DAT")}, 1, "(LastItem): expected an integer, found \"" + kEscaped + "\""},
      {{"check", at("verbs.DAT")}, 1, "verbs, row 1: \"←]0;owned•⌂¢┬¢\" is not a comma list"},
      {{"check", at(kControls + ".DAT")}, 0, kEscaped + ".DAT: 0 errors, 0 warnings"},
      {{"compile", at("token.tale")}, 1, "found `frob\\e[2J\\x07\\x7F`"},
      {{"compile", at("c1.tale")}, 1, "the character U+009B (\\u009B) has no place in code page 437"},
      {{"compile", at("include.tale")}, 1, "cannot read the included file"},
      {{"compile", at("gone" + kControls + ".tale")},
       2,
       "gone" + kEscaped + ".tale: error: cannot read the file"},
      {{"compile", at("game.tale"), "-o", at(kControls + "/x.DAT")}, 2, "there is no folder \""},
      {{"png2pak", at("in.png"), at("x.PAK"), "--at", kControls}, 2, "found \"" + kEscaped + "\""},
      {{"check", at("GAME.DAT"), kControls}, 2, "not expected: " + kEscaped},
      {{"pak-info", at(kControls + ".PAK")}, 0, kEscaped + ".PAK\nfile: 26 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    const test::ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(ControlAt(run.out), std::string::npos) << run.out;
    EXPECT_EQ(ControlAt(run.err), std::string::npos) << run.err;
    EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos) << run.out << run.err;
  }
  // The escaped name in the decompiled source is a comment a compile reads back.
  const test::ToolRun source = RunTool({"decompile", at(kControls + ".DAT"), "-o", at("back.tale")});
  ASSERT_EQ(source.status, 0) << source.err;
  EXPECT_EQ(RunTool({"compile", at("back.tale"), "-o", at("BACK.DAT")}).status, 0);
  EXPECT_EQ(dir.Read("BACK.DAT"), database);
}

TEST(TaleToolMessagesTest, ReportsAHundredErrorsAndHowManyMore) {
  talework::test::TempDir dir;
  std::string source = test::kSmallGame;
  for (int i = 0; i < 150; ++i) source += "frob\n";
  dir.Write("game.tale", source);
  const test::ToolRun run = RunTool({"compile", (dir.Path() / "game.tale").string()});
  EXPECT_EQ(run.status, 1);
  std::vector<std::string> lines;
  for (std::size_t start = 0, end = 0; (end = run.err.find('\n', start)) != std::string::npos;
       start = end + 1)
    lines.push_back(run.err.substr(start, end - start));
  ASSERT_EQ(lines.size(), 102u) << run.err;
  EXPECT_NE(lines[99].find("game.tale:111:1: error: expected a statement"), std::string::npos) << lines[99];
  EXPECT_EQ(lines[100], "... and 50 more");
  EXPECT_EQ(lines[101], "150 errors");
}

}  // namespace
}  // namespace talework::tool
