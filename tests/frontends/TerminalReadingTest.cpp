// The reading view's state as the terminal keeps it, driven by the console as a key
// front-end: the line being typed shown after its prompt (through its edits, its wraps in
// the grid, the choices a second Tab lists), and the page breaks it answers.

#include "frontends/TerminalReading.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "frontends/FrontendConsole.h"

namespace talework {
namespace {

constexpr TerminalLook kLook{8, 40, 0, true};  // no colours: the pane alone, 8 rows of 40

// Plays a script of keys; before each key of a line it keeps the reading view's frame.
class ReadingKeys : public Frontend {
 public:
  explicit ReadingKeys(std::deque<Key> keys) : keys_(std::move(keys)) {}
  void Attach(Screen& screen) override { reading_.Attach(screen); }
  bool ReadsKeys() const override { return true; }
  Key NextKey(InputWait wait) override {
    reading_.FollowTyping();
    if (const std::optional<ReadingLayout> layout = reading_.Layout(kLook)) {
      frames.push_back(reading_.Compose(kLook, *layout));
    }
    if (keys_.empty()) return Key{Key::Kind::Ended};
    const Key key = keys_.front();
    keys_.pop_front();
    reading_.KeyPressed();
    if (wait == InputWait::Line) reading_.KeyTaken(key);
    return key;
  }
  bool AnswersPageBreak() override {
    const std::optional<ReadingLayout> layout = reading_.Layout(kLook);
    return layout && reading_.UnreadFitsPane(*layout);
  }
  void Present() override {}
  void Pause(int /*ms*/) override {}
  void Beep() override {}
  void Close() override {}

  std::vector<TerminalFrame> frames;

 private:
  TerminalReading reading_;
  std::deque<Key> keys_;
};

// Keys for `text`: Tab completes, "<" goes left, "\b" erases, "\n" is Enter.
std::deque<Key> Typed(const std::string& text) {
  std::deque<Key> keys;
  for (const char c : text) {
    switch (c) {
      case '\t':
        keys.push_back(Key{Key::Kind::Edit, EditKey::Complete});
        break;
      case '<':
        keys.push_back(Key{Key::Kind::Edit, EditKey::Left});
        break;
      case '\b':
        keys.push_back(Key{Key::Kind::Edit, EditKey::Backspace});
        break;
      case '\n':
        keys.push_back(Key{Key::Kind::Edit, EditKey::Enter});
        break;
      default:
        keys.push_back(Key{Key::Kind::Edit, EditKey::Character, static_cast<std::uint8_t>(c)});
    }
  }
  return keys;
}

std::vector<std::string> Words(std::string_view beforeCaret) {
  std::vector<std::string> words;
  const std::string prefix(beforeCaret.substr(beforeCaret.find_last_of(' ') + 1));
  for (const char* word : {"LADDER", "LAMP", "LANTERN"}) {
    if (std::string_view(word).starts_with(prefix)) words.emplace_back(word);
  }
  return words;
}

// The frame's rows with their trailing blanks removed, up to the last that is not empty.
std::vector<std::string> Rows(const TerminalFrame& frame) {
  std::vector<std::string> rows;
  for (int row = 0; row < frame.rows; ++row) {
    std::string text = frame.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

TEST(TerminalReadingTest, TheLineBeingTypedStandsAfterItsPromptThroughEditsWrapsAndListedChoices) {
  struct Case {
    const char* what;
    std::string keys;  // the last of them is not taken: the frame is the one it would go to
    std::vector<std::string> rows;
    int caretColumn;
  };
  const std::string longLine = "TAKE THE LADDER AND THE LAMP AND THE LANTERN FROM THE SHED";
  for (const Case& c : {
           Case{"typed", "look\n", {"The shed.", "What now? look"}, 14},
           Case{"edited", "lxok<<\bo\n", {"The shed.", "What now? look"}, 12},
           Case{"wrapped in the grid",
                longLine + "\n",
                {"The shed.", "What now? TAKE THE LADDER AND THE LAMP", "AND THE LANTERN FROM THE SHED"},
                29},
           Case{"listed", "take LA\t\tM\n", {"The shed.", "LADDER  LAMP  LANTERN", "What now? take LAM"}, 18},
       }) {
    SCOPED_TRACE(c.what);
    auto frontend = std::make_unique<ReadingKeys>(Typed(c.keys));
    ReadingKeys& shown = *frontend;
    FrontendConsole console(std::move(frontend));
    console.SetMode(ScreenMode{40, false});
    console.SetCompleter(Words);
    console.Write("The shed.");
    console.WriteLineEnd();
    console.Write("What now");
    console.ReadLine(true);
    ASSERT_FALSE(shown.frames.empty());
    const TerminalFrame& last = shown.frames.back();
    EXPECT_EQ(Rows(last), c.rows);
    EXPECT_EQ(last.cursorRow, static_cast<int>(c.rows.size()) - 1);
    EXPECT_EQ(last.cursorColumn, c.caretColumn);
  }
}

TEST(TerminalReadingTest, APageBreakIsAnsweredUntilTheTextSinceTheLastKeyFillsThePane) {
  auto frontend = std::make_unique<ReadingKeys>(Typed("xy"));
  ReadingKeys& shown = *frontend;
  FrontendConsole console(std::move(frontend));
  console.SetMode(ScreenMode{40, false});
  // Seven rows leave the eighth for the prompt: answered, no key taken.
  for (int row = 1; row <= 7; ++row) {
    console.Write("row " + std::to_string(row));
    console.WriteLineEnd();
  }
  console.PageBreakWait();
  EXPECT_TRUE(shown.frames.empty());
  console.Write("row 8");
  console.WriteLineEnd();
  console.PageBreakWait();  // no longer fits: a key, with the first unread row at the top
  ASSERT_EQ(shown.frames.size(), 1u);
  EXPECT_EQ(Rows(shown.frames[0]), (std::vector<std::string>{"row 1", "row 2", "row 3", "row 4", "row 5",
                                                             "row 6", "row 7", "\u25bc more"}));
  console.Write("row 9");
  console.WriteLineEnd();
  console.PageBreakWait();  // rows 1 to 7 were seen at the key: rows 8 and 9 fit
  EXPECT_EQ(shown.frames.size(), 1u);
}

}  // namespace
}  // namespace talework
