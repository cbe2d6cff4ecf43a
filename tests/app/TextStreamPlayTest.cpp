// The text stream over real play of Gullrock, the bundled game (as the build makes it): the
// paragraphs read whole however the screen cut the rows, the typed lines come after their
// prompts, a clear of the screen is a separator; and the whole walkthrough in 40 columns
// gives every paragraph that 80 columns give, in order, so that no width breaks a word.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

namespace fs = std::filesystem;

const fs::path kGameDir = fs::path(TALEWORK_BINARY).parent_path() / "games" / "gullrock";
const fs::path kWalkthrough = fs::path(TALEWORK_TEST_DIR) / ".." / "games" / "gullrock" / "WALKTHROUGH.txt";
// Before the walkthrough: into the dark tunnel without a light, and a new game.
constexpr const char* kDeathFirst = "no\neast\neast\neast\neast\ny\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// One paragraph a line: a separator as "---", a typed line after its prompt and a "|".
std::string Line(const StreamParagraph& paragraph) {
  if (paragraph.kind == StreamParagraph::Kind::Separator) return "---";
  return paragraph.text + (paragraph.hasTyped ? "|" + paragraph.typed : "");
}

// Plays Gullrock with `input` in `columns` (0: the columns question is asked), the saved
// games in `saves`; returns the paragraphs of the stream.
std::vector<std::string> Play(int columns, const std::string& input, const fs::path& saves) {
  test::TestEngine t(input);
  for (const fs::directory_entry& file : fs::directory_iterator(kGameDir))
    fs::copy_file(file.path(), t.dir().Path() / file.path().filename());
  t.AttachVideo();
  if (columns != 0) t->settings.ColumnsAnswer = columns;
  t->settings.SaveDirectory = saves.string();
  std::vector<std::string> paragraphs;
  t.console().AddParagraphListener(
      [&paragraphs](const StreamParagraph& paragraph) { paragraphs.push_back(Line(paragraph)); });
  EXPECT_EQ(RunProgram(t.engine()), 0);
  t.Output();  // the end of the program: the last paragraph ends
  return paragraphs;
}

// A paragraph as a case expects it: the same, or with "..." before or after the text, ending
// or beginning with it.
bool Matches(std::string_view pattern, std::string_view paragraph) {
  if (pattern.starts_with("...")) return paragraph.ends_with(pattern.substr(3));
  if (pattern.ends_with("...")) return paragraph.starts_with(pattern.substr(0, pattern.size() - 3));
  return paragraph == pattern;
}

// Whether `expected` stand in `paragraphs` one after the other, from where `from` points;
// `from` is left after the last one.
bool FollowEachOther(const std::vector<std::string>& paragraphs, const std::vector<std::string>& expected,
                     std::size_t& from) {
  for (std::size_t start = from; start + expected.size() <= paragraphs.size(); ++start) {
    if (std::equal(expected.begin(), expected.end(), paragraphs.begin() + static_cast<long>(start),
                   Matches)) {
      from = start + expected.size();
      return true;
    }
  }
  return false;
}

std::string Joined(const std::vector<std::string>& paragraphs) {
  std::string text;
  for (const std::string& paragraph : paragraphs) text += paragraph + "\n";
  return text;
}

const std::string kJetty =
    "You stand on an old wooden jetty on the little island of Gullrock, and I see here a rowing boat. I see "
    "exits to the north, and east.";

TEST(TextStreamPlayTest, TheStreamOfRealPlayReadsWhole) {
  const test::TempDir saves;
  Play(40, "no\nsave\na\n", saves.Path());  // for the restore at the start
  const struct {
    const char* what;
    int columns;
    std::string input;
    std::vector<std::vector<std::string>> runs;  // each run of paragraphs in order
  } cases[] = {
      {"a start-up question, wrapped by the screen in the middle of a word",
       0,
       "40\nno\n",
       {{"To the following question:", "If using a monochrome monitor or no pictures are desired reply 80",
         "If using a color monitor and pictures are desired reply 40", "How many columns? |40"}}},
      {"a clear of the screen",
       40,
       "no\n",
       {{"Memory/string free...", "---",
         "GULLROCK, an adventure for talework. <Hit any key> Your great-uncle..."}}},
      {"a message wrapped over a page of the text window",
       40,
       "no\nhelp\n",
       {{"Nell, I WANT YOU TO |help",
         "Read the keeper's letter: it tells you where the four treasures are. EXAMINE what you find. Try "
         "commands such as TAKE LANTERN, OPEN DOOR WITH KEY, LOOK UNDER MAT, PUT COINS IN BOAT, SCORE, SAVE "
         "and RESTORE."}}},
      {"a typed line and its reply, in 80 columns",
       80,
       "no\nlook\n",
       {{"Nell, I WANT YOU TO |look", "", kJetty}}},
      {"Z in 40 columns, off and on",
       40,
       "no\nZ\nlook\nZ\nlook\n",
       {{"Nell, I WANT YOU TO |Z", "---", "Nell, I WANT YOU TO |look", "", kJetty},
        {"Nell, I WANT YOU TO |Z", "---", "Nell, I WANT YOU TO |look", "", kJetty}}},
      {"a restore at the start in 40 columns",
       40,
       "y\na\nlook\n",
       {{"...(Type HELP if you are stuck.) Want to use your old saved game ? |y"},
        {"Nell, I WANT YOU TO |look", "", kJetty}}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> paragraphs = Play(c.columns, c.input, saves.Path());
    std::size_t from = 0;
    for (const std::vector<std::string>& run : c.runs)
      EXPECT_TRUE(FollowEachOther(paragraphs, run, from)) << c.what << ":\n" << Joined(paragraphs);
  }
}

TEST(TextStreamPlayTest, TheWalkthroughInFortyColumnsGivesEveryParagraphOfEighty) {
  const test::TempDir saves;
  const std::string input = kDeathFirst + ReadFile(kWalkthrough);
  std::vector<std::string> eighty = Play(80, input, saves.Path());
  std::vector<std::string> forty = Play(40, input, saves.Path());
  // From the game's start on, without the blank lines and clears that picture mode sets
  // apart; picture mode also adds texts of its own to paragraphs (the title before the
  // first, the key waits of the pictures).
  const auto start = std::find_if(eighty.begin(), eighty.end(),
                                  [](const std::string& p) { return p.starts_with("Memory/string free"); });
  ASSERT_NE(start, eighty.end()) << Joined(eighty);
  eighty.erase(eighty.begin(), start + 1);
  std::erase(eighty, "");
  std::erase(eighty, "---");
  ASSERT_GT(eighty.size(), 100u);
  EXPECT_NE(Joined(eighty).find("go. Well done: you have found all four treasures!"), std::string::npos)
      << Joined(eighty);
  for (std::string& text : forty) {
    for (std::size_t at = text.find("<Hit any key> "); at != std::string::npos;
         at = text.find("<Hit any key> "))
      text.erase(at, 14);
  }
  // Each paragraph of 80 columns stands whole within one of 40, in the same order.
  std::size_t paragraph = 0;
  std::size_t offset = 0;
  for (const std::string& text : eighty) {
    while (paragraph < forty.size() && forty[paragraph].find(text, offset) == std::string::npos) {
      ++paragraph;
      offset = 0;
    }
    ASSERT_LT(paragraph, forty.size()) << text << "\nin 40 columns:\n" << Joined(forty);
    offset = forty[paragraph].find(text, offset) + text.size();
  }
}

}  // namespace
}  // namespace talework
