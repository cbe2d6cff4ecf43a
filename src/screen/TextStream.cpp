/*
 * Rebuilds paragraphs from a stream of writes and breaks. Write fills the open paragraph after
 * settling what earlier calls left pending: bytes to cover, a held blank line, a soft join.
 * LineEnd, Clear, Typed and Finish end it through EndOpen, and Emit then numbers it, hands it to
 * the sink and stores it. Numbers come from one counter, so a held blank line must be emitted
 * before the paragraph it precedes.
 */
#include "screen/TextStream.h"

#include <algorithm>

namespace talework {

void TextStream::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  ++revision_;
  if (overwrite_ > 0) {
    const std::size_t covered = std::min(overwrite_, bytes.size());
    // After "a lamp, " and two steps back, writing ". " covers two bytes and leaves "a lamp. "; a
    // longer input appends its remainder below.
    open_.text.replace(open_.text.size() - overwrite_, covered, bytes.substr(0, covered));
    overwrite_ -= covered;
    bytes.remove_prefix(covered);
    if (bytes.empty()) return;
  }
  // Blanks alone don't release the held line, since the open paragraph may still turn out blank
  // itself.
  if (blankPending_ && bytes.find_first_not_of(' ') != std::string_view::npos) FlushBlank();
  if (open_.text.size() >= kMaxParagraphBytes) {
    softPending_ = false;
    EndOpen();
  }
  // The open text is not empty when this flag is set: WrapBreak sets it only over text, and
  // whatever ends the paragraph clears it first.
  if (softPending_) {
    softPending_ = false;
    // The wrap stood for a blank; the printer's segments usually bring their own.
    if (open_.text.back() != ' ' && bytes.front() != ' ') open_.text += ' ';
  }
  open_.text.append(bytes);
}

void TextStream::LineEnd() {
  overwrite_ = 0;
  softPending_ = false;
  ++revision_;
  EndOpen();
}

void TextStream::WrapBreak() {
  overwrite_ = 0;
  if (!open_.text.empty()) softPending_ = true;
}

void TextStream::NewRow() {
  overwrite_ = 0;
  // After a line end the open text is empty, so a new row adds no blank line.
  if (!softPending_ && !open_.text.empty()) LineEnd();
}

void TextStream::StepBack(std::size_t count) {
  softPending_ = false;
  overwrite_ = std::min(overwrite_ + count, open_.text.size());
}

void TextStream::Clear() {
  ++revision_;
  overwrite_ = 0;
  softPending_ = false;
  if (!open_.text.empty()) EndOpen();
  blankPending_ = false;  // a gap before a separator shows nothing
  if (last_ != Last::Text) return;
  StreamParagraph separator;
  separator.kind = StreamParagraph::Kind::Separator;
  Emit(separator);
  last_ = Last::Separator;
}

void TextStream::Typed(std::string_view typed) {
  ++revision_;
  overwrite_ = 0;
  softPending_ = false;
  FlushBlank();
  open_.typed.assign(typed);
  open_.hasTyped = true;
  EndOpen();
}

void TextStream::Finish() {
  ++revision_;
  overwrite_ = 0;
  softPending_ = false;
  blankPending_ = false;
  if (!open_.text.empty()) EndOpen();
}

void TextStream::MarkRead() {
  if (unreadParagraph_ == next_ && unreadOffset_ == open_.text.size()) return;
  ++revision_;
  unreadParagraph_ = next_;
  unreadOffset_ = open_.text.size();
}

void TextStream::KeepAtMost(std::size_t count) {
  keep_ = std::min(count, kMaxParagraphs);
  while (paragraphs_.size() > keep_) paragraphs_.pop_front();
}

void TextStream::EndOpen() {
  if (!open_.hasTyped) {
    const std::size_t end = open_.text.find_last_not_of(' ');
    open_.text.resize(end == std::string::npos ? 0 : end + 1);
    if (open_.text.empty()) {
      // A blank line: held back until text follows, so that a run of them is one.
      blankPending_ = last_ == Last::Text;
      return;
    }
  }
  Emit(open_);
  last_ = Last::Text;
}

void TextStream::FlushBlank() {
  if (!blankPending_) return;
  blankPending_ = false;
  StreamParagraph blank;
  Emit(blank);
}

void TextStream::Emit(StreamParagraph& paragraph) {
  paragraph.number = next_++;
  // A fully seen "Go " has offset 3 but ends as "Go" with size 2, so the test is "at least", not
  // "equal".
  if (paragraph.kind == StreamParagraph::Kind::Text && unreadParagraph_ == paragraph.number &&
      unreadOffset_ >= paragraph.text.size()) {
    // Seen to its end (its trailing blanks may have gone): the unread text begins after it.
    unreadParagraph_ = next_;
    unreadOffset_ = 0;
  }
  // Must come before the move below, which takes the paragraph's contents.
  if (sink_) sink_(paragraph);
  const bool open = &paragraph == &open_;
  if (keep_ > 0) {
    paragraphs_.push_back(std::move(paragraph));
    if (paragraphs_.size() > keep_) {
      if (open) open_ = std::move(paragraphs_.front());  // its storage serves the next one
      paragraphs_.pop_front();
    }
  }
  // By now open_ may hold a dropped paragraph's old contents, so each field is reset before new
  // text arrives.
  if (open) {
    open_.kind = StreamParagraph::Kind::Text;
    open_.text.clear();
    open_.typed.clear();
    open_.hasTyped = false;
  }
  open_.number = next_;
}

void TextStream::Resume(std::deque<StreamParagraph> recent, std::string open) {
  while (recent.size() > keep_) recent.pop_front();
  const std::uint64_t next = recent.empty() ? 0 : recent.back().number + 1;
  last_ = recent.empty()                                      ? Last::Nothing
          : recent.back().kind == StreamParagraph::Kind::Text ? Last::Text
                                                              : Last::Separator;
  paragraphs_ = std::move(recent);
  open_ = StreamParagraph{};
  open_.text = std::move(open);
  open_.number = next;
  next_ = next;
  overwrite_ = 0;
  softPending_ = false;
  blankPending_ = false;
  ++revision_;
  // Needs next_ and open_ restored first, as it marks everything up to them as seen.
  MarkRead();
}

}  // namespace talework
