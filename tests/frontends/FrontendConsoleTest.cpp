// The console as a key front-end drives it: completion with Tab, the undo key, lines
// replayed from a file before the keyboard, and the record of typed lines.

#include "frontends/FrontendConsole.h"

#include <gtest/gtest.h>

#include <deque>

namespace talework {
namespace {

// A key front-end that plays a script of keys and then ends; it counts the key waits it saw.
class ScriptedKeys : public Frontend {
 public:
  ScriptedKeys(std::deque<Key> keys, int& keyWaits) : keys_(std::move(keys)), keyWaits_(keyWaits) {}
  void Attach(Screen& /*screen*/) override {}
  bool ReadsKeys() const override { return true; }
  Key NextKey(InputWait wait) override {
    if (wait == InputWait::Key) ++keyWaits_;
    if (keys_.empty()) return Key{Key::Kind::Ended};
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void Present() override {}
  void Pause(int /*ms*/) override {}
  void Beep() override {}
  void Close() override {}

 private:
  std::deque<Key> keys_;
  int& keyWaits_;
};

Key Edit(EditKey edit) {
  return Key{Key::Kind::Edit, edit};
}

std::deque<Key> Typed(const std::string& text) {
  std::deque<Key> keys;
  for (const char c : text) {
    keys.push_back(c == '\t'   ? Edit(EditKey::Complete)
                   : c == '\n' ? Edit(EditKey::Enter)
                               : Key{Key::Kind::Edit, EditKey::Character, static_cast<std::uint8_t>(c)});
  }
  return keys;
}

// A vocabulary for the console alone: the first word from one list, later words from another,
// sorted as the program's completer gives them.
std::vector<std::string> Words(std::string_view beforeCaret) {
  const bool first = beforeCaret.find(' ') == std::string_view::npos;
  const std::string prefix(beforeCaret.substr(beforeCaret.find_last_of(' ') + 1));
  std::vector<std::string> words;
  for (const char* word : first ? std::vector<const char*>{"LOCK", "LOOK", "TAKE"}
                                : std::vector<const char*>{"LADDER", "LAMP", "LANTERN"}) {
    std::string upper = prefix;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::string_view(word).substr(0, upper.size()) == upper) words.emplace_back(word);
  }
  return words;
}

struct Typing {
  std::string line;
  std::vector<std::string> rows;  // the grid's rows 1 to 6 afterwards
};

Typing Type(const std::string& keys) {
  int keyWaits = 0;
  FrontendConsole console(std::make_unique<ScriptedKeys>(Typed(keys), keyWaits));
  console.SetMode(ScreenMode{40, false});
  console.SetCompleter(Words);
  console.SetCursor(1, 1);
  console.Write("I WANT YOU TO ");
  Typing typing;
  typing.line = console.ReadLine(false);
  for (int row = 1; row <= 6; ++row) typing.rows.push_back(console.Grid().RowText(row));
  return typing;
}

TEST(FrontendConsoleTest, TabCompletesTheWordBeforeTheCaret) {
  const struct {
    std::string keys;
    std::string line;
  } cases[] = {
      {"ta\t\n", "take "},        // one choice: the word and a blank, in the case typed
      {"TAKE L\t\n", "TAKE LA"},  // three choices: as far as they agree
      {"take lan\tl\n", "take lantern l"},
      {"lo\tk\n", "lok"},  // LOOK and LOCK agree on nothing more
      {"x\t\n", "x"},      // no choice: nothing changes
      {"\t\n", ""},        // the first word of nothing: LOOK, LOCK, TAKE agree on nothing
  };
  for (const auto& c : cases) EXPECT_EQ(Type(c.keys).line, c.line) << c.keys;
}

TEST(FrontendConsoleTest, ASecondTabListsTheChoicesAndShowsTheLineAgain) {
  const Typing typing = Type("take la\t\tm\t\n");
  EXPECT_EQ(typing.line, "take lamp ");
  EXPECT_EQ(typing.rows[0], "I WANT YOU TO take la");
  EXPECT_EQ(typing.rows[1], "LADDER  LAMP  LANTERN");
  EXPECT_EQ(typing.rows[2], "I WANT YOU TO take lamp");
}

TEST(FrontendConsoleTest, TheUndoKeyGivesTheUndoLineAtOnce) {
  int keyWaits = 0;
  std::deque<Key> keys = Typed("look");
  keys.push_back(Edit(EditKey::Undo));
  FrontendConsole console(std::make_unique<ScriptedKeys>(keys, keyWaits));
  console.SetMode(ScreenMode{40, false});
  EXPECT_EQ(console.ReadLine(false), "#UNDO");
  EXPECT_EQ(console.Grid().RowText(1), "#UNDO");
}

TEST(FrontendConsoleTest, QueuedLinesComeFirstWithoutKeyWaitsThenTheKeyboard) {
  int keyWaits = 0;
  FrontendConsole console(std::make_unique<ScriptedKeys>(Typed("x\n"), keyWaits));
  console.SetMode(ScreenMode{40, false});
  std::vector<std::string> recorded;
  console.AddLineListener([&recorded](std::string_view line) { recorded.emplace_back(line); });
  console.QueueLines({"80", "look"});
  EXPECT_EQ(console.ReadNumber(), 80);
  console.WaitKey();  // a replay runs on
  EXPECT_EQ(keyWaits, 0);
  EXPECT_EQ(console.ReadLine(false), "look");
  console.WaitKey();  // the replay is over: the player presses a key (here the "x")
  EXPECT_EQ(keyWaits, 1);
  EXPECT_EQ(console.ReadLine(false), "");  // the Enter left of the script
  EXPECT_EQ(console.Grid().RowText(1), "? 80");
  EXPECT_EQ(console.Grid().RowText(2), "look");
  EXPECT_EQ(recorded, (std::vector<std::string>{"80", "look", ""}));
  EXPECT_THROW(console.ReadLine(false), InputEnded);
}

}  // namespace
}  // namespace talework
