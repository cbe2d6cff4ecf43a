// The records a player keeps, through the built program: a transcript equals the plain
// output of the same run, and the record of the typed lines replays it, through standard
// input and through --replay.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/TestEngine.h"

namespace talework {
namespace {

namespace fs = std::filesystem;

const fs::path kSampleDir = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "sample";

// Runs the program in `dir` on the sample game; standard output goes to `out`.
void Play(const test::TempDir& dir, const std::string& arguments, const std::string& input,
          const std::string& out) {
  dir.Write("input.txt", input);
  const std::string command = "cd '" + dir.Path().string() + "' && XDG_CONFIG_HOME='" + dir.Path().string() +
                              "' '" + TALEWORK_BINARY + "' --ui plain --seed 3 " + arguments + " '" +
                              kSampleDir.string() + "' < input.txt > " + out + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << dir.Read(out);
}

TEST(PlayerRecordsTest, ATranscriptIsThePlainOutputAndARecordReplaysTheGame) {
  // The columns answer, the restore question, a move, a line with an emoji (dropped from the
  // line), an undo; in 40 columns the key waits between the turns as well.
  for (const std::string columns : {"80", "40"}) {
    test::TempDir dir;
    const std::string typed = columns + "\nno\nnorth\nlook \U0001F600\n#undo\nlook\n";
    Play(dir, "--transcript transcript.txt --record record.txt", typed, "plain.txt");
    const std::string plain = dir.Read("plain.txt");
    EXPECT_NE(plain.find("#undo"), std::string::npos);
    EXPECT_EQ(dir.Read("transcript.txt"), plain) << columns;
    EXPECT_EQ(dir.Read("record.txt"), columns + "\nno\nnorth\nlook \n#undo\nlook\n");

    Play(dir, "", dir.Read("record.txt"), "again.txt");
    EXPECT_EQ(dir.Read("again.txt"), plain) << columns;
    Play(dir, "--replay record.txt", "", "replayed.txt");
    EXPECT_EQ(dir.Read("replayed.txt"), plain) << columns;
  }
}

}  // namespace
}  // namespace talework
