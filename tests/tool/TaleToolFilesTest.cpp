// What taletool reads and writes: only regular files of a bounded size, never an output over
// one of its inputs, and every output through a temporary of its own.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "support/TestEngine.h"
#include "taletool/ToolFiles.h"
#include "tool/ToolTestSupport.h"

namespace talework::tool {
namespace {

namespace fs = std::filesystem;
using test::RunTool;

// A 4 x 2 picture at 8,4, as in the picture tests.
const std::string kPak = {'\xFD', 0, 0,      0, 0,      19, 0, 26, 0, 4, 0, 1,  0,
                          0,      0, '\xA2', 0, '\xF2', 0,  1, 0,  0, 0, 1, 27, 0};

// Every file of `dir` (not in sub-folders) with its content, links as their target's.
std::map<std::string, std::string> Contents(const talework::test::TempDir& dir) {
  // The map sorts by name, so two snapshots compare equal whatever order the directory lists its
  // files in. Pipes, folders and links that lead nowhere are left out.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = dir.Read(entry.path().filename());
  }
  return files;
}

TEST(TaleToolFilesTest, ReadsOnlyRegularFilesOfBoundedSize) {
  talework::test::TempDir dir;
  const auto at = [&dir](const std::string& name) { return (dir.Path() / name).string(); };
  // Opening a pipe for reading normally waits for a writer, and none comes here: a tool that
  // opened it that way would hang instead of failing.
  ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
  fs::create_directory(at("folder"));
  for (const char* big : {"big.tale", "big.DAT"}) {
    dir.Write(big, "");
    fs::resize_file(at(big), kMaxSourceBytes + 1);  // sparse: nothing to read before the refusal
  }
  for (const char* include : {"/dev/zero", "pipe", "folder", "big.tale"}) {
    // Each include gets a small game of its own, named after the last part of the path:
    // "/dev/zero" gives zero-include.tale.
    dir.Write(std::string(fs::path(include).filename()) + "-include.tale",
              std::string(test::kSmallGame) + "include \"" + include + "\"\n");
  }
  // Starts with the quote that closes the file name in the message, so a case can put the end of a
  // path straight before it.
  const std::string notRegular = "\": it is not a regular file";
  // The status tells the two kinds of failure apart: 1 when the source was read but an include in
  // it is refused, 2 when the file named on the command line cannot be read.
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  } cases[] = {
      {{"compile", at("zero-include.tale"), "-o", at("out.DAT")},
       1,
       "cannot read the included file \"/dev/zero" + notRegular},
      {{"compile", at("pipe-include.tale"), "-o", at("out.DAT")}, 1, "pipe" + notRegular},
      {{"compile", at("folder-include.tale"), "-o", at("out.DAT")},
       1,
       "folder\": it is a folder, not a file"},
      {{"compile", at("big.tale-include.tale"), "-o", at("out.DAT")},
       1,
       "big.tale\": it is larger than 4194304 bytes"},
      {{"compile", "/dev/zero", "-o", at("out.DAT")},
       2,
       "/dev/zero: error: cannot read the file: it is not a regular file"},
      {{"compile", at("pipe"), "-o", at("out.DAT")}, 2, "cannot read the file: it is not a regular file"},
      {{"compile", at("big.tale"), "-o", at("out.DAT")}, 2, "it is larger than 4194304 bytes"},
      {{"decompile", "/dev/zero", "-o", at("out.tale")}, 2, "cannot read \"/dev/zero" + notRegular},
      {{"decompile", at("big.DAT")}, 2, "big.DAT\": it is larger than 4194304 bytes"},
      {{"check", at("pipe")}, 2, "pipe" + notRegular},
      {{"pak-info", "/dev/zero"}, 2, "cannot read \"/dev/zero" + notRegular},
      {{"pak2png", at("pipe"), at("out.png")}, 2, "pipe" + notRegular},
      {{"png2pak", "/dev/zero", at("out.PAK")}, 2, "cannot read \"/dev/zero" + notRegular},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    const test::ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  // A refused input must leave no output behind, not even an empty file.
  for (const char* output : {"out.DAT", "out.tale", "out.png", "out.PAK"})
    EXPECT_FALSE(fs::exists(at(output)));
}

// Once a source and its includes hold 16 MB, a further include is refused: a source that
// includes a big file thousands of times is not read thousands of times.
TEST(TaleToolFilesTest, BoundsWhatOneCompileReads) {
  talework::test::TempDir dir;
  // One part is 4194295 bytes, just within the limit for a single file, so only the limit on the
  // total can refuse it.
  dir.Write("part.tale", std::string(kMaxSourceBytes - 10, ';') + "\n");
  std::string source = test::kSmallGame;
  for (int i = 0; i < 1000; ++i) source += "include \"part.tale\"\n";
  dir.Write("game.tale", source);
  const test::ToolRun run = RunTool({"compile", (dir.Path() / "game.tale").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("game.tale:15:9: error: cannot read the included file \"" +
                         (dir.Path() / "part.tale").string() +
                         "\": the source and its includes would hold more than 16 MB, the most one compile "
                         "reads"),
            std::string::npos)
      << run.err.substr(0, 2000);
  EXPECT_NE(run.err.find("997 errors"), std::string::npos);
}

TEST(TaleToolFilesTest, RefusesToWriteOverAnInput) {
  talework::test::TempDir dir;
  const auto at = [&dir](const std::string& name) { return (dir.Path() / name).string(); };
  dir.Write("game.tale", test::kSmallGame);
  dir.Write("ADV01.DAT", test::kSmallGame);  // a source named like a database: its default output is itself
  dir.Write("part.tale", "message 53 \"A part.\"\n");
  dir.Write("main.tale", std::string(test::kSmallGame) + "include \"part.tale\"\n");
  dir.Write("S001.PAK", kPak);
  ASSERT_EQ(RunTool({"compile", at("game.tale"), "-o", at("GAME.DAT")}).status, 0);
  ASSERT_EQ(RunTool({"pak2png", at("S001.PAK"), at("s.png")}).status, 0);
  // The folder has to exist for the path "sub/../GAME.DAT" to lead anywhere.
  fs::create_directory(at("sub"));
  fs::create_symlink("GAME.DAT", at("link.DAT"));
  // Taken after the setup, so the database and the PNG made above are part of what must stay
  // unchanged.
  const auto before = Contents(dir);
  // The output is the input under the same name, by default, as an included file, by a roundabout
  // path and through a link. Comparing the paths as strings would miss the last two.
  const std::vector<std::string> cases[] = {
      {"compile", at("game.tale"), "-o", at("game.tale")},
      {"compile", at("ADV01.DAT")},
      {"compile", at("main.tale"), "-o", at("part.tale")},
      {"decompile", at("GAME.DAT"), "-o", at("GAME.DAT")},
      {"decompile", at("GAME.DAT"), "-o", at("sub/../GAME.DAT")},
      {"decompile", at("GAME.DAT"), "-o", at("link.DAT")},
      {"pak2png", at("S001.PAK"), at("S001.PAK")},
      {"png2pak", at("s.png"), at("s.png"), "--at", "8,4"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments[0] + " " + arguments.back());
    const test::ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_NE(run.err.find("taletool: will not write \""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("name another file for the output"), std::string::npos) << run.err;
  }
  // Comparing the whole folder also catches a temporary left behind, not just a changed input.
  EXPECT_EQ(Contents(dir), before);
  EXPECT_NE(RunTool({"compile", at("main.tale"), "-o", at("part.tale")}).err.find("it is the included file"),
            std::string::npos);
}

// A link planted where a careless writer puts its temporary ("NAME.tmp") leads nowhere: the
// output is written through a temporary of an unguessable name, and a link the author names
// as the output is followed to the file it leads to.
TEST(TaleToolFilesTest, WritesOutputsThroughTheirOwnTemporary) {
  talework::test::TempDir dir;
  const auto at = [&dir](const std::string& name) { return (dir.Path() / name).string(); };
  dir.Write("game.tale", test::kSmallGame);
  dir.Write("S001.PAK", kPak);
  dir.Write("victim.txt", "precious");
  ASSERT_EQ(RunTool({"compile", at("game.tale"), "-o", at("GAME.DAT")}).status, 0);
  ASSERT_EQ(RunTool({"pak2png", at("S001.PAK"), at("s.png")}).status, 0);
  const struct {
    std::vector<std::string> arguments;
    std::string output;
  } cases[] = {
      {{"compile", at("game.tale"), "-o", at("ADV01.DAT")}, "ADV01.DAT"},
      {{"decompile", at("GAME.DAT"), "-o", at("back.tale")}, "back.tale"},
      {{"pak2png", at("S001.PAK"), at("t.png")}, "t.png"},
      {{"png2pak", at("s.png"), at("S002.PAK"), "--at", "8,4"}, "S002.PAK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    // The link's target is relative to its own folder, so writing through "ADV01.DAT.tmp" would
    // replace the text in victim.txt.
    fs::create_symlink("victim.txt", at(c.output + ".tmp"));
    const test::ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.Read("victim.txt"), "precious");
    EXPECT_FALSE(dir.Read(c.output).empty());
  }
  // The picture went from PAK to PNG and back, and with its place given again as 8,4 it returns
  // byte for byte.
  EXPECT_EQ(dir.Read("S002.PAK"), kPak);

  // real.DAT does not exist yet, so the link leads nowhere until the tool creates the file behind
  // it.
  fs::create_symlink("real.DAT", at("named-link.DAT"));
  ASSERT_EQ(RunTool({"compile", at("game.tale"), "-o", at("named-link.DAT")}).status, 0);
  // Renaming a temporary onto the link itself would turn it into a plain file and leave real.DAT
  // missing.
  EXPECT_TRUE(fs::is_symlink(at("named-link.DAT")));
  EXPECT_EQ(dir.Read("real.DAT"), dir.Read("GAME.DAT"));
}

}  // namespace
}  // namespace talework::tool
