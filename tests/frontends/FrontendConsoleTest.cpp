// The console as a key front-end drives it: completion with Tab, the undo key, lines
// replayed from a file before the keyboard, and the record of typed lines; the text stream
// it feeds from what the engine writes, and who answers the text window's page break.

#include "frontends/FrontendConsole.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace talework {
namespace {

// A key front-end that plays a script of keys and then ends; it counts the key waits it saw.
// For the page break: whether it answers it itself, the kinds of the key waits it saw and
// the beeps it gave.
class ScriptedKeys : public Frontend {
 public:
  ScriptedKeys(std::deque<Key> keys, int& keyWaits) : keys_(std::move(keys)), keyWaits_(keyWaits) {}
  void Attach(Screen& screen) override { screen_ = &screen; }
  bool ReadsKeys() const override { return true; }
  Key NextKey(InputWait wait) override {
    if (wait == InputWait::Key) {
      ++keyWaits_;
      waitKinds.push_back(screen_->keyWaitKind);
    }
    if (keys_.empty()) return Key{Key::Kind::Ended};
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool AnswersPageBreak() override { return answersPageBreak; }
  void Present() override {}
  void Pause(int /*ms*/) override {}
  void Beep() override { ++beeps; }
  void Close() override {}

  bool answersPageBreak = false;
  std::vector<KeyWaitKind> waitKinds;
  int beeps = 0;

 private:
  std::deque<Key> keys_;
  int& keyWaits_;
  Screen* screen_ = nullptr;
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

// A line front-end (plain) that reads its lines from a script and never shows the stream.
class ScriptedLines : public Frontend {
 public:
  explicit ScriptedLines(std::deque<std::string> lines) : lines_(std::move(lines)) {}
  void Attach(Screen& /*screen*/) override {}
  bool ReadsKeys() const override { return false; }
  bool ShowsStream() const override { return false; }
  std::optional<std::string> NextLine(InputWait /*wait*/) override {
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
  }
  void Present() override {}
  void Pause(int /*ms*/) override {}
  void Beep() override {}
  void Close() override {}

 private:
  std::deque<std::string> lines_;
};

// The paragraphs, as lines: a separator as "---", a typed line after a "|".
std::vector<std::string> StreamLines(const TextStream& stream) {
  std::vector<std::string> lines;
  const auto add = [&lines](const StreamParagraph& paragraph) {
    lines.push_back(paragraph.kind == StreamParagraph::Kind::Separator
                        ? "---"
                        : paragraph.text + (paragraph.hasTyped ? "|" + paragraph.typed : ""));
  };
  for (const StreamParagraph& paragraph : stream.Paragraphs()) add(paragraph);
  return lines;
}

// The page break of the text window as the engine writes it: the wait, then the window
// wiped from its top row.
void PageBreak(Console& console) {
  console.PageBreakWait();
  console.SetCursor(21, 1);
  console.WriteBlanks(159);
  console.SetCursor(21, 1);
}

TEST(FrontendConsoleTest, TheStreamHoldsTheTextAsWrittenBeforeTheGridWrappedIt) {
  const std::string longText = "If using a monochrome monitor or no pictures are desired reply 80";
  const struct {
    const char* what;
    std::function<void(FrontendConsole&)> play;
    std::vector<std::string> stream;
  } cases[] = {
      {"the grid's own wrap",
       [&](FrontendConsole& c) {
         c.Write(longText);
         c.WriteLineEnd();
       },
       {longText}},
      {"the printer's wrap break",
       [](FrontendConsole& c) {
         c.Write("The door is ");
         c.WriteWrapBreak();
         c.Write("shut. ");
       },
       {"The door is shut."}},
      {"a page break after a line end on the last row",
       [](FrontendConsole& c) {
         c.SetCursor(24, 1);
         c.Write("You now carry a lantern. ");
         PageBreak(c);
         c.Write("Pip, I WANT YOU TO ");
       },
       {"You now carry a lantern.", "Pip, I WANT YOU TO"}},
      {"a page break at a wrap on the last row",
       [](FrontendConsole& c) {
         c.SetCursor(24, 1);
         c.Write("The gull ");
         c.NoteWrapBreak();
         PageBreak(c);
         c.Write("flies off. ");
       },
       {"The gull flies off."}},
      {"a page break on the window's top row",
       [](FrontendConsole& c) {
         c.SetCursor(21, 1);
         c.Write("Dark. ");
         PageBreak(c);
         c.Write("Lit. ");
       },
       {"Dark.", "Lit."}},
      {"the printer steps back over a comma, also from a row's start",
       [](FrontendConsole& c) {
         c.Write("a key, ");
         c.SetCursor(c.CursorRow(), c.CursorColumn() - 2);
         c.Write(". ");
         c.WriteLineEnd();
         c.Write(std::string(36, 'x') + " a, ");  // fills the row: the cursor is on the next
         c.SetCursor(c.CursorRow() - 1, 40);
         c.SetCursor(c.CursorRow(), 39);
         c.Write(" and");
       },
       {"a key.", std::string(36, 'x') + " a and"}},
      {"clears and mode changes are one separator",
       [](FrontendConsole& c) {
         c.Write("Before");
         c.ClearScreen();
         c.SetMode(ScreenMode{80, false});
         c.Write("After");
       },
       {"Before", "---", "After"}},
      {"the editor's typed line, a refused number and a queued line",
       [](FrontendConsole& c) {
         c.Write("How many columns");
         c.ReadNumber();  // keys: x, Enter, 40, Enter
         c.QueueLines({"look"});
         c.Write("Pip, I WANT YOU TO ");
         c.ReadLine(false);
       },
       {"How many columns? |x", "Please answer with a whole number.", "? |40", "Pip, I WANT YOU TO |look"}},
  };
  for (const auto& c : cases) {
    int keyWaits = 0;
    FrontendConsole console(std::make_unique<ScriptedKeys>(Typed("x\n40\n\n\n"), keyWaits));
    console.SetMode(ScreenMode{40, false});
    c.play(console);
    console.Close();  // the open paragraph ends
    EXPECT_EQ(StreamLines(console.Stream()), c.stream) << c.what;
  }
}

TEST(FrontendConsoleTest, APageBreakWaitsForAKeyUnlessTheFrontendAnswersIt) {
  int keyWaits = 0;
  auto owned = std::make_unique<ScriptedKeys>(Typed("ab"), keyWaits);
  ScriptedKeys& keys = *owned;
  FrontendConsole console(std::move(owned));
  console.Write("Seen. ");
  console.PageBreakWait();  // beeps and waits, as the engine always did
  console.Write("Unseen. ");
  keys.answersPageBreak = true;
  console.PageBreakWait();  // at once: no beep, no key, the text stays unread
  EXPECT_EQ(keyWaits, 1);
  EXPECT_EQ(keys.beeps, 1);
  EXPECT_EQ(console.Stream().FirstUnreadOffset(), 6u);
  console.WaitKey();  // any other key wait always waits
  EXPECT_EQ(keys.waitKinds, (std::vector<KeyWaitKind>{KeyWaitKind::PageBreak, KeyWaitKind::AnyKey}));
  EXPECT_EQ(console.Stream().FirstUnreadOffset(), 14u);
  EXPECT_EQ(console.Shown().stream, &console.Stream());
}

TEST(FrontendConsoleTest, APlainFrontendKeepsNoStreamButTheRecordsGetEveryParagraph) {
  FrontendConsole console(std::make_unique<ScriptedLines>(std::deque<std::string>{"", "look"}));
  std::vector<std::string> ended;
  console.AddParagraphListener(
      [&ended](const StreamParagraph& p) { ended.push_back(p.text + "|" + p.typed); });
  console.Write("<Hit any key>");
  console.WaitKey();
  console.WriteLineEnd();
  console.Write("Pip, I WANT YOU TO ");
  EXPECT_EQ(console.ReadLine(false), "look");
  console.Write("It is dark.");
  EXPECT_TRUE(console.Stream().Paragraphs().empty());
  console.Close();  // the last paragraph ends with the program
  EXPECT_EQ(ended, (std::vector<std::string>{"<Hit any key>|", "Pip, I WANT YOU TO |look", "It is dark.|"}));
}

}  // namespace
}  // namespace talework
