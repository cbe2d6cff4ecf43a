#pragma once
// The text of a run as the engine printed it, before the screen wrapped it into rows of 40
// or 80 columns: paragraphs to be flowed anew at any width, for the reading view, the text
// log of the page and the transcript. The exact screen (ScreenGrid) is fed the same
// output and stays what it is; this is a second way of looking at it.
//
// Fed in the order things happen: text pieces, the line ends the engine or the game wrote
// (hard), the breaks the printer made only because a row was full (soft: the paragraph goes
// on, as if a blank stood there), screen clears (a quiet separator, never twice in a row),
// the prompt (the open paragraph when a line is asked for) and the line the player typed
// after it. Holds at most kMaxParagraphs; the oldest are dropped, so memory stays flat
// however long the game.
//
// A line end with no text before it is a blank line: the game's spacing, kept as an empty
// paragraph between texts, but a run of them is one (a screenful of blank rows is one
// gap), and none is kept before a separator, after one or at the start. A paragraph ended
// by a line end or a clear loses its trailing blanks; a prompt keeps its text as written,
// so that text and typed read as the screen shows them ("Pip, I WANT YOU TO " "look").

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace talework {

struct StreamParagraph {
  enum class Kind {
    Text,       // what the game printed (with a prompt: `typed` holds the answer)
    Separator,  // the screen was cleared here
  };
  Kind kind = Kind::Text;
  std::string text;   // code page 437, without line ends; soft breaks already joined
  std::string typed;  // the line the player typed after this paragraph, its prompt
  bool hasTyped = false;
  std::uint64_t number = 0;  // counted from the start of the run; goes on after the oldest are dropped
};

class TextStream {
 public:
  static constexpr std::size_t kMaxParagraphs = 10000;
  // A paragraph that grows past this many bytes without a line end is ended before the
  // next piece of text, so that a game that never ends a line cannot grow one without end.
  static constexpr std::size_t kMaxParagraphBytes = 8192;

  // What the engine wrote, as the console got it.
  void Write(std::string_view bytes);
  void LineEnd();
  void WrapBreak();
  void Clear();
  // A line is asked for: the open paragraph is its prompt. `typed` is the answer, written
  // after it; the paragraph then ends.
  void Typed(std::string_view typed);
  // The cursor stepped back over the last `count` bytes written (the printer takes back
  // the ", " a piece ended with): the text written next covers them, as on the screen.
  void StepBack(std::size_t count);
  // The text goes on at the start of another row without a line end (the text window was
  // paged): a hard break, unless a wrap break stands there already.
  void NewRow();
  // The end of the run: the open paragraph is ended, so that the sink gets it too.
  void Finish();

  // Keeps at most `count` ended paragraphs (kMaxParagraphs at most); 0 keeps none, for a
  // front-end that never shows them (plain rows), which then pays nothing for a long game.
  // The sink gets every paragraph either way.
  void KeepAtMost(std::size_t count);
  // Called with each paragraph as it ends, before it is kept: for a record written as the
  // game goes (a transcript).
  void SetSink(std::function<void(const StreamParagraph&)> sink) { sink_ = std::move(sink); }

  // Begins again where a kept run stood: `recent` (oldest first, numbered as they were) are
  // the paragraphs ended so far and `open` the one being written (the prompt), all read.
  // The sink is not told of them: it had them in the run that kept them.
  void Resume(std::deque<StreamParagraph> recent, std::string open);

  // The paragraphs ended so far, oldest first.
  const std::deque<StreamParagraph>& Paragraphs() const { return paragraphs_; }
  // The paragraph being written, not ended yet (the prompt while a line is typed).
  const StreamParagraph& Open() const { return open_; }
  // Changes whenever anything is added, so that a view redraws only after a change.
  std::uint64_t Revision() const { return revision_; }

  // The player pressed a key or typed a line: what is there now has been seen. A view that
  // must stop before unread text would scroll away asks where the unread text begins: the
  // number of the first paragraph not seen whole, and how many bytes of it were seen.
  void MarkRead();
  std::uint64_t FirstUnreadParagraph() const { return unreadParagraph_; }
  std::size_t FirstUnreadOffset() const { return unreadOffset_; }

 private:
  // What was ended last: blank lines and separators collapse against it.
  enum class Last { Nothing, Text, Separator };

  // Ends the open paragraph, its trailing blanks removed unless it is a prompt; one that is
  // then empty is a blank line, kept (once) only after text.
  void EndOpen();
  // Hands `paragraph` to the sink and keeps it; the next open paragraph reuses the storage
  // of one that is dropped.
  void Emit(StreamParagraph& paragraph);
  // Emits the blank line that was held back, once text follows it.
  void FlushBlank();

  std::deque<StreamParagraph> paragraphs_;
  StreamParagraph open_;
  std::function<void(const StreamParagraph&)> sink_;
  std::size_t keep_ = kMaxParagraphs;
  std::uint64_t next_ = 0;
  std::uint64_t revision_ = 0;
  std::uint64_t unreadParagraph_ = 0;
  std::size_t unreadOffset_ = 0;
  std::size_t overwrite_ = 0;  // bytes at the end of the open text that the next write covers
  Last last_ = Last::Nothing;
  bool softPending_ = false;
  bool blankPending_ = false;  // a blank line ended; emitted only if text follows
};

}  // namespace talework
