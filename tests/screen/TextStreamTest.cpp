/*
 * Tests how a stream of text pieces and breaks is turned into numbered paragraphs. Most tests
 * write their input as a list of steps, which Feed replays as calls on the stream, and Shown
 * flattens the resulting paragraphs into strings that can be compared with a list. The table of
 * cases covers joining, gaps, separators and overwriting; the later tests cover the open
 * paragraph, the revision, the unread mark, the limits on what is kept and the sink. Text still
 * open at the end becomes a paragraph only through Finish or a typed line.
 */
#include "screen/TextStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talework {
namespace {

// One step fed to the stream: a text piece, or one of the breaks (the text is ignored).
struct Step {
  // A new kind also needs a case in Feed, since the switch there has no default and would pass
  // over the step without any effect.
  enum Kind { Text, Hard, Soft, Clear, Typed, Back, Row } kind = Text;
  std::string text;
  std::size_t count = 0;  // Back: the bytes stepped back over
};

Step T(std::string text) {
  return Step{Step::Text, std::move(text), 0};
}
const Step kHard{Step::Hard, {}, 0};
const Step kSoft{Step::Soft, {}, 0};
const Step kClear{Step::Clear, {}, 0};
const Step kRow{Step::Row, {}, 0};
Step Answer(std::string typed) {
  return Step{Step::Typed, std::move(typed), 0};
}
Step Back(std::size_t count) {
  return Step{Step::Back, {}, count};
}

void Feed(TextStream& stream, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Text:
        stream.Write(step.text);
        break;
      case Step::Hard:
        stream.LineEnd();
        break;
      case Step::Soft:
        stream.WrapBreak();
        break;
      case Step::Clear:
        stream.Clear();
        break;
      case Step::Typed:
        stream.Typed(step.text);
        break;
      case Step::Back:
        stream.StepBack(step.count);
        break;
      case Step::Row:
        stream.NewRow();
        break;
    }
  }
}

// The paragraphs as one line each: a separator as "---", a typed line after a "|".
std::vector<std::string> Shown(const TextStream& stream) {
  // Only finished paragraphs are listed. The "|" is added even for an empty answer, so "? |"
  // (answered with nothing) differs from "?" (never answered).
  std::vector<std::string> lines;
  for (const StreamParagraph& paragraph : stream.Paragraphs()) {
    if (paragraph.kind == StreamParagraph::Kind::Separator) {
      lines.emplace_back("---");
    } else {
      lines.push_back(paragraph.text + (paragraph.hasTyped ? "|" + paragraph.typed : ""));
    }
  }
  return lines;
}

struct StreamCase {
  const char* what;
  std::vector<Step> steps;
  std::vector<std::string> paragraphs;  // after Finish
};

// Stepping back moves the writing position without deleting anything: in "one, two" (8 bytes) a
// step of 5 leaves it at offset 3, so "!" replaces the comma and " two" stays, giving "one! two".
// Blanks at the end of a paragraph go when it ends, except before a typed answer, where the prompt
// keeps its own.
TEST(TextStreamTest, ParagraphsFromPiecesAndBreaks) {
  const std::vector<StreamCase> cases = {
      {"a wrap break stands for a blank", {T("The lamp is"), kSoft, T("lit.")}, {"The lamp is lit."}},
      {"a wrap after a blank adds none", {T("The lamp is "), kSoft, T("lit. "), kHard}, {"The lamp is lit."}},
      {"line ends end paragraphs", {T("One."), kHard, T("Two."), kHard}, {"One.", "Two."}},
      {"a run of blank lines is one gap",
       {T("A"), kHard, kHard, kHard, T("   "), kHard, kHard, T("B"), kHard},
       {"A", "", "B"}},
      {"no gap at the start, after a separator or before one",
       {kHard, kHard, T("A"), kHard, kHard, kClear, kHard, T("B"), kHard, kHard},
       {"A", "---", "B"}},
      {"clears make one separator, none at the start",
       {kClear, kClear, T("A"), kClear, kClear, T("B")},
       {"A", "---", "B"}},
      {"a prompt keeps its text, the answer follows it",
       {T("Pip, I WANT YOU TO "), Answer("look"), T("OK. "), kHard},
       {"Pip, I WANT YOU TO |look", "OK."}},
      {"an empty answer still ends the prompt", {T("? "), Answer(""), T("Again")}, {"? |", "Again"}},
      {"a step back is covered by what follows", {T("a lamp, "), Back(2), T(". "), kHard}, {"a lamp."}},
      {"a step back longer than what follows keeps the rest", {T("one, two"), Back(5), T("!")}, {"one! two"}},
      {"a step back with nothing after it changes nothing", {T("a, "), Back(2), kHard}, {"a,"}},
      {"a new page ends the paragraph", {T("Full row "), kRow, kRow, T("next")}, {"Full row", "next"}},
      {"a wrap at the page break joins across it", {T("Long "), kSoft, kRow, kRow, T("text")}, {"Long text"}},
      {"a wrap at the end of a paragraph means nothing", {T("A"), kHard, kSoft, T("B")}, {"A", "B"}},
      {"control bytes stay as they are", {T("a\tb\x01\xff"), kHard}, {"a\tb\x01\xff"}},
  };
  for (const StreamCase& c : cases) {
    TextStream stream;
    Feed(stream, c.steps);
    // Several cases end in text with no line end after it, so the last paragraph would be missing
    // from the comparison without this call.
    stream.Finish();
    EXPECT_EQ(Shown(stream), c.paragraphs) << c.what;
    // Nothing has been dropped from so short a stream, so a paragraph's number equals its index
    // here; the long game below shows the two drifting apart.
    for (std::size_t i = 0; i < stream.Paragraphs().size(); ++i)
      EXPECT_EQ(stream.Paragraphs()[i].number, i) << c.what;
  }
}

TEST(TextStreamTest, TheOpenParagraphIsThePromptWhileALineIsTypedAndTheRevisionMarksChanges) {
  TextStream stream;
  Feed(stream, {T("You see a lamp."), kHard, T("Pip, I WANT YOU TO ")});
  // The blank at the end is still there while the paragraph is open, because an answer may follow
  // it on the same line.
  EXPECT_EQ(stream.Open().text, "Pip, I WANT YOU TO ");
  EXPECT_EQ(stream.Open().number, 1u);
  std::uint64_t revision = stream.Revision();
  stream.Write("");  // nothing changes: a view need not draw again
  EXPECT_EQ(stream.Revision(), revision);
  stream.MarkRead();  // the unread mark moves: it does
  EXPECT_NE(stream.Revision(), revision);
  revision = stream.Revision();
  // A second mark at the same place moves nothing, so the revision has to stand still.
  stream.MarkRead();
  EXPECT_EQ(stream.Revision(), revision);
  stream.Typed("take lamp");
  EXPECT_NE(stream.Revision(), revision);
  // The typed line closed paragraph 1, so the open one is now an empty paragraph with the next
  // number.
  EXPECT_TRUE(stream.Open().text.empty());
  EXPECT_EQ(stream.Open().number, 2u);
}

TEST(TextStreamTest, UnreadTextBeginsWhereThePlayerLastPressedAKey) {
  TextStream stream;
  Feed(stream, {T("Seen. ")});
  stream.MarkRead();
  Feed(stream, {T("Not yet."), kHard, T("Later.")});
  // "Seen. " is 6 bytes long, so the unread text starts at offset 6 of paragraph 0, even though
  // that paragraph was ended and another begun since the mark.
  EXPECT_EQ(stream.FirstUnreadParagraph(), 0u);
  EXPECT_EQ(stream.FirstUnreadOffset(), 6u);
  stream.MarkRead();
  // The mark now stands at the end of "Later.", again 6 bytes, in the paragraph that is still
  // open.
  EXPECT_EQ(stream.FirstUnreadParagraph(), 1u);
  EXPECT_EQ(stream.FirstUnreadOffset(), 6u);
  // A paragraph seen to its end is seen whole: the unread text begins after it.
  Feed(stream, {T("   "), kHard, T("New.")});
  EXPECT_EQ(stream.FirstUnreadParagraph(), 2u);
  EXPECT_EQ(stream.FirstUnreadOffset(), 0u);
}

TEST(TextStreamTest, ALongGameKeepsTheNewestParagraphsAndTheSinkGetsThemAll) {
  // A game that clears the screen every turn, for far more turns than are kept, with
  // 255-byte words and text that never ends a line.
  TextStream stream;
  std::uint64_t sunk = 0;
  std::size_t longest = 0;
  stream.SetSink([&](const StreamParagraph& paragraph) {
    // The sink must get each paragraph once and in order, numbered from 0 without a gap;
    // afterwards the counter holds how many were sent.
    EXPECT_EQ(paragraph.number, sunk++);
    longest = std::max(longest, paragraph.text.size());
  });
  const std::string word(255, 'W');
  // A turn leaves a separator, a text and an answered prompt (the first has no separator), so
  // about nine times the limit passes through and old paragraphs have to be dropped.
  for (int turn = 0; turn < 3 * static_cast<int>(TextStream::kMaxParagraphs); ++turn) {
    Feed(stream, {kClear, T(word + " "), kSoft, T("end."), kHard, T("> "), Answer("z")});
  }
  // These 100 words joined by blanks make 25,599 bytes without a line end, so the stream has to
  // split them itself.
  for (int i = 0; i < 100; ++i) Feed(stream, {T(word), kSoft});
  stream.Finish();
  EXPECT_EQ(stream.Paragraphs().size(), TextStream::kMaxParagraphs);
  EXPECT_EQ(stream.Paragraphs().back().number + 1, sunk);
  EXPECT_EQ(stream.Paragraphs().front().number + TextStream::kMaxParagraphs, sunk);
  // The allowance of 256 bytes has room for one 255-byte word and a blank.
  EXPECT_LE(longest, TextStream::kMaxParagraphBytes + 256);
  // Counted from the end, the split text fills the last four places; before it come the final
  // turn's prompt at 5, its text at 6 and its separator at 7.
  EXPECT_EQ(Shown(stream)[TextStream::kMaxParagraphs - 7], "---");
  EXPECT_EQ(Shown(stream)[TextStream::kMaxParagraphs - 5], "> |z");

  TextStream none;  // kept nowhere, for a front-end that never shows them
  none.KeepAtMost(0);
  std::uint64_t count = 0;
  none.SetSink([&count](const StreamParagraph&) { ++count; });
  Feed(none, {T("A"), kHard, kClear, T("B"), Answer("c")});
  EXPECT_TRUE(none.Paragraphs().empty());
  // "A", the separator and "B" with its answer make three: the sink is served even when nothing is
  // kept, and the typed line ends the last paragraph without Finish.
  EXPECT_EQ(count, 3u);
}

}  // namespace
}  // namespace talework
