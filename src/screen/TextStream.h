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

#include <cstddef>
#include <cstdint>
#include <deque>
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

  // What the engine wrote, as the console got it.
  void Write(std::string_view bytes);
  void LineEnd();
  void WrapBreak();
  void Clear();
  // A line is asked for: the open paragraph is its prompt. `typed` is the answer, written
  // after it; the paragraph then ends.
  void Typed(std::string_view typed);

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
  std::deque<StreamParagraph> paragraphs_;
  StreamParagraph open_;
  std::uint64_t next_ = 0;
  std::uint64_t revision_ = 0;
  std::uint64_t unreadParagraph_ = 0;
  std::size_t unreadOffset_ = 0;
  bool softPending_ = false;
};

}  // namespace talework
