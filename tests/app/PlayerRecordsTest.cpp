// The records a player keeps, through the built program: a transcript holds the text of the
// plain output of the same run, flowed into one paragraph a line with the typed lines after
// their prompts, and the record of the typed lines replays the run, through standard input
// and through --replay.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// The text without its blanks and line ends, and without the transcript's separators: what
// the rows and the paragraphs have in common.
std::string Letters(std::string text) {
  for (std::size_t at = text.find("* * *"); at != std::string::npos; at = text.find("* * *"))
    text.erase(at, 5);
  text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
             text.end());
  return text;
}

TEST(PlayerRecordsTest, ATranscriptIsTheTextFlowedAndARecordReplaysTheGame) {
  // The columns answer, the restore question, a move, a line with an emoji (dropped from the
  // line), an undo; in 40 columns the key waits between the turns as well.
  for (const std::string columns : {"80", "40"}) {
    test::TempDir dir;
    const std::string typed = columns + "\nno\nnorth\nlook \U0001F600\n#undo\nlook\n";
    Play(dir, "--transcript transcript.txt --record record.txt", typed, "plain.txt");
    const std::string plain = dir.Read("plain.txt");
    const std::string transcript = dir.Read("transcript.txt");
    EXPECT_NE(plain.find("#undo"), std::string::npos);
    // Every character the rows show, and the lines are the paragraphs, whole where 40 columns
    // cut the rows in the middle of a word. In 80 columns the rows leave the screen in the
    // order they were written; in 40 a row above the text window leaves it only when the
    // screen is cleared, later than the text after it.
    std::string letters = Letters(transcript);
    std::string rowLetters = Letters(plain);
    if (columns == "80") {
      EXPECT_EQ(letters, rowLetters);
    }
    std::sort(letters.begin(), letters.end());
    std::sort(rowLetters.begin(), rowLetters.end());
    EXPECT_EQ(letters, rowLetters) << columns;
    EXPECT_EQ(plain.find("or no pictures are desired"), std::string::npos);
    EXPECT_NE(transcript.find("\nIf using a monochrome monitor or no pictures are desired reply 80\n"),
              std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("\nHow many columns? " + columns + "\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("I WANT YOU TO #undo\n"), std::string::npos) << transcript;
    EXPECT_EQ(dir.Read("record.txt"), columns + "\nno\nnorth\nlook \n#undo\nlook\n");

    Play(dir, "", dir.Read("record.txt"), "again.txt");
    EXPECT_EQ(dir.Read("again.txt"), plain) << columns;
    Play(dir, "--replay record.txt", "", "replayed.txt");
    EXPECT_EQ(dir.Read("replayed.txt"), plain) << columns;
  }
}

}  // namespace
}  // namespace talework
