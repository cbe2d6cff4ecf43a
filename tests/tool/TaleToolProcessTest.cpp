// The built taletool program, run as a process: its exit statuses and what it writes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/TestEngine.h"
#include "tool/ToolTestSupport.h"

namespace talework::tool {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

Outcome Taletool(const talework::test::TempDir& dir, const std::string& arguments) {
  const std::string command = "cd '" + dir.Path().string() + "' && '" + TALETOOL_BINARY + "' " + arguments +
                              " >stdout.txt 2>stderr.txt";
  // The `cd` lets arguments name files relative to the test's folder, and messages then show those
  // short names. `arguments` is not quoted, so the shell splits it at spaces. Both capture files
  // are overwritten by the next run, so they are read back before returning.
  const int raw = std::system(command.c_str());
  Outcome run;
  // `system` returns a wait status, not an exit code. A shell ended by a signal gives -1, which
  // matches no status the tests expect.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = dir.Read("stdout.txt");
  run.err = dir.Read("stderr.txt");
  return run;
}

TEST(TaleToolProcessTest, ExitStatusesOfTheCommands) {
  talework::test::TempDir dir;
  dir.Write("game.tale", tool::test::kSmallGame);
  const Outcome compiled = Taletool(dir, "compile game.tale -o ADV07.DAT");
  EXPECT_EQ(compiled.status, 0) << compiled.err;
  // Seven bytes: the title with its two quotes is five, CR and LF two more.
  EXPECT_EQ(dir.Read("ADV07.DAT").substr(0, 7), "\"TWO\"\r\n");

  const Outcome checked = Taletool(dir, "check ADV07.DAT");
  EXPECT_EQ(checked.status, 0) << checked.out;
  EXPECT_EQ(checked.out, "ADV07.DAT: 0 errors, 0 warnings\n");

  const Outcome decompiled = Taletool(dir, "decompile ADV07.DAT -o back.tale");
  EXPECT_EQ(decompiled.status, 0) << decompiled.err;
  EXPECT_EQ(Taletool(dir, "compile back.tale -o ADV08.DAT").status, 0);
  EXPECT_EQ(dir.Read("ADV08.DAT"), dir.Read("ADV07.DAT"));

  // Warnings only: still 0. An error: 1.
  dir.Write("warn.tale", std::string(tool::test::kSmallGame) + "room attic text hall_text\n");
  ASSERT_EQ(Taletool(dir, "compile warn.tale -o ADV09.DAT").status, 0);
  const Outcome warned = Taletool(dir, "check ADV09.DAT");
  EXPECT_EQ(warned.status, 0);
  EXPECT_NE(warned.out.find("ADV09.DAT: warning: rooms, row 2:"), std::string::npos) << warned.out;
  // Both strings are 17 characters long, so one byte changes: the hall's north exit goes from 0 to
  // 5, a room this one-room game lacks.
  dir.Write("ADV10.DAT",
            dir.Read("ADV07.DAT")
                .replace(dir.Read("ADV07.DAT").find("0,0,0,0,0,0,128,0"), 17, "5,0,0,0,0,0,128,0"));
  // `check` reports its findings on standard output, while `compile` puts its errors on standard
  // error.
  const Outcome faulty = Taletool(dir, "check ADV10.DAT");
  EXPECT_EQ(faulty.status, 1);
  EXPECT_NE(faulty.out.find("ADV10.DAT: error: rooms, row 1: the exit north leads to room 5"),
            std::string::npos)
      << faulty.out;

  dir.Write("bad.tale",
            "AdventureTitle \"X\"\nMaxCarry 1\nStartRoom nowhere\nrule look any\n  do Nothing\nend\n");
  const Outcome errors = Taletool(dir, "compile bad.tale");
  EXPECT_EQ(errors.status, 1);
  EXPECT_EQ(errors.err, "bad.tale:4:6: error: unknown verb `look`\n1 error\n");

  // Status 2 stands for a command line that cannot be carried out or a named file that cannot be
  // read; 1 is for faults in the content.
  EXPECT_EQ(Taletool(dir, "frobnicate").status, 2);
  EXPECT_EQ(Taletool(dir, "check").status, 2);
  EXPECT_EQ(Taletool(dir, "check missing.DAT").status, 2);
  EXPECT_EQ(Taletool(dir, "compile missing.tale").status, 2);
  EXPECT_EQ(Taletool(dir, "png2pak in.png OUT.PAK --at 1-2").status, 2);

  const Outcome version = Taletool(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out,
            std::string("taletool ") + TALEWORK_VERSION + ", for databases of engine version 184\n");
}

// Every error about a file says why the file could not be read or written.
TEST(TaleToolProcessTest, FileErrorsSayTheReason) {
  talework::test::TempDir dir;
  dir.Write("game.tale", tool::test::kSmallGame);
  dir.Write("outer.tale", std::string(tool::test::kSmallGame) + "include \"inner/gone.tale\"\n");
  std::filesystem::create_directory(dir.Path() / "folder");
  const struct {
    std::string arguments;
    int status;
    std::string err;
  } cases[] = {
      {"compile game.tale -o games/garden/ADV01.DAT", 2,
       "taletool: cannot write \"games/garden/ADV01.DAT\": No such file or directory (there is no folder "
       "\"games/garden\"; make it first, for example with mkdir -p \"games/garden\")\n"},
      {"compile gone.tale", 2, "gone.tale: error: cannot read the file: No such file or directory\n"},
      {"compile folder", 2, "folder: error: cannot read the file: it is a folder, not a file\n"},
      {"compile outer.tale -o x.DAT", 1,
       "outer.tale:12:9: error: cannot read the included file \"inner/gone.tale\": No such file or "
       "directory\n1 error\n"},
      {"decompile ADV99.DAT", 2, "taletool: cannot read \"ADV99.DAT\": No such file or directory\n"},
      {"check folder", 2, "taletool: cannot read \"folder\": it is a folder, not a file\n"},
      {"pak-info R001.PAK", 2, "taletool: cannot read \"R001.PAK\": No such file or directory\n"},
      {"png2pak in.png R001.PAK", 2, "taletool: cannot read \"in.png\": No such file or directory\n"},
      {"png2pak game.tale R001.PAK", 1, "taletool: cannot read \"game.tale\": not a PNG image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = Taletool(dir, c.arguments);
    EXPECT_EQ(run.status, c.status);
    // Only the beginning is compared, so the PNG row can leave the end of its message open.
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
  }
  ASSERT_EQ(Taletool(dir, "compile game.tale -o ADV01.DAT").status, 0);
  const Outcome intoFolder = Taletool(dir, "decompile ADV01.DAT -o no/such/game.tale");
  EXPECT_EQ(intoFolder.status, 2);
  EXPECT_NE(intoFolder.err.find("there is no folder \"no/such\""), std::string::npos) << intoFolder.err;
}

TEST(TaleToolProcessTest, PicturesBothWays) {
  talework::test::TempDir dir;
  // A 4 x 2 picture in palette 1 on background 4 at 8,4 (S 162, E 242, W 1): one literal
  // run of the bytes 27 (even row) and 0 (odd row).
  const std::string pak = {'\xFD', 0, 0,      0, 0,      19, 0, 26, 0, 4, 0, 1,  0,
                           0,      0, '\xA2', 0, '\xF2', 0,  1, 0,  0, 0, 1, 27, 0};
  // The brace list keeps the zero bytes, which a plain string literal would end at; the file is 26
  // bytes long.
  dir.Write("S001.PAK", pak);
  const Outcome info = Taletool(dir, "pak-info S001.PAK");
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("picture: 4 x 2 pixels at 8,4"), std::string::npos) << info.out;
  EXPECT_EQ(Taletool(dir, "pak2png S001.PAK s.png").status, 0);
  // The position is the one `pak-info` reported, so the repacked file can equal the first in every
  // byte.
  const Outcome back = Taletool(dir, "png2pak s.png S002.PAK --at 8,4");
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(dir.Read("S002.PAK"), pak);
  // One pixel further left the same picture is refused, as a content error.
  EXPECT_EQ(Taletool(dir, "png2pak s.png S003.PAK --at 7,4").status, 1);
  dir.Write("junk.PAK", "not a picture at all, not at all");
  EXPECT_EQ(Taletool(dir, "pak2png junk.PAK j.png").status, 1);
}

}  // namespace
}  // namespace talework::tool
