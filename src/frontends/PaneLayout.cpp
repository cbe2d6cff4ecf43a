/*
 * Breaks stream paragraphs into lines of a given width and keeps track of which lines a pane
 * shows. Update holds the lines of ended paragraphs in lines_, adding at the back and dropping at
 * the front, and wraps the still open paragraph anew into open_ each time; Line indexes both as
 * one sequence. SetMeasure must come first, since Update does nothing without a measure. The
 * scroll position back_ counts lines up from the bottom, so 0 follows new text. Reading points are
 * byte offsets into a paragraph, so they survive a change of width.
 */
#include "frontends/PaneLayout.h"

#include <algorithm>
#include <iterator>

namespace talework {
namespace {

// One paragraph's text with its typed line after it, wrapped greedily at blanks; a word
// wider than the line is broken where the line is full. The blanks at a break are dropped.
class ParagraphWrap {
 public:
  // Holds a view of the text and a reference to the measure, so both must outlive the object.
  ParagraphWrap(std::string_view all, std::size_t typedFrom, int width, const PaneLayout::Measure& measure)
      : all_(all), typedFrom_(typedFrom), width_(std::max(1, width)), measure_(measure) {}

  // The lines as [begin, end) ranges.
  std::vector<std::pair<std::size_t, std::size_t>> Lines() {
    std::size_t pos = 0;
    while (pos < all_.size()) {
      const std::size_t blanks = pos;
      while (pos < all_.size() && all_[pos] == ' ') ++pos;
      const std::size_t word = pos;
      while (pos < all_.size() && all_[pos] != ' ') ++pos;
      Place(blanks, word, pos);
    }
    // Text without a word still yields one line, which lets Wrap use the last line unchecked; an
    // empty rest after a break is left out.
    if (end_ > begin_ || lines_.empty()) lines_.emplace_back(begin_, end_);
    // The member is moved out, so Lines serves one call per object.
    return std::move(lines_);
  }

  // The width of all_[from, to), piece by piece of one style.
  int Width(std::size_t from, std::size_t to) const {
    int width = 0;
    while (from < to) {
      // A range across the style boundary is measured in two pieces: with typedFrom_ 5, [3, 8) is
      // [3, 5) as Text plus [5, 8) as Typed.
      const std::size_t cut = from < typedFrom_ ? std::min(to, typedFrom_) : to;
      width +=
          measure_(all_.substr(from, cut - from), from < typedFrom_ ? PaneStyle::Text : PaneStyle::Typed);
      from = cut;
    }
    return width;
  }

 private:
  // Blanks [blanks, word) and the word [word, wordEnd) after them.
  void Place(std::size_t blanks, std::size_t word, std::size_t wordEnd) {
    const bool empty = end_ == begin_;
    // A begin_ of 0 means the paragraph's first line, whose leading blanks stay as its indent.
    if (empty && begin_ > 0) {
      begin_ = end_ = word;  // a line after a break begins with its word
      blanks = word;
    }
    // At width 10 and one unit a character, "hello world" has 5 units placed and 6 more to come
    // with the blank; 11 is too wide, so the lines become [0, 5) and [6, 11).
    const int wide = Width(blanks, wordEnd);
    if (lineWidth_ + wide <= width_) {
      end_ = wordEnd;
      lineWidth_ += wide;
      return;
    }
    if (end_ > begin_) {
      Break(word);
    } else {
      begin_ = end_ = word;  // leading blanks wider than the line are dropped
    }
    PlaceOnEmptyLine(word, wordEnd);
  }

  // At width 4 a word of 10 one-unit characters closes [0, 4) and [4, 8), and [8, 10) stays as the
  // current line, to which the next word may still be added.
  void PlaceOnEmptyLine(std::size_t from, std::size_t to) {
    while (Width(from, to) > width_) {
      // As many characters as fit, and at least one, so that the wrap moves on.
      std::size_t fit = from + 1;
      for (int wide = Width(from, fit); fit < to;) {
        wide += Width(fit, fit + 1);
        if (wide > width_) break;
        ++fit;
      }
      begin_ = from;
      end_ = fit;
      Break(fit);
      from = fit;
    }
    begin_ = from;
    end_ = to;
    lineWidth_ = Width(from, to);
  }

  void Break(std::size_t next) {
    lines_.emplace_back(begin_, end_);
    begin_ = end_ = next;
    lineWidth_ = 0;
  }

  std::string_view all_;
  std::size_t typedFrom_ = 0;
  int width_ = 1;
  const PaneLayout::Measure& measure_;
  std::vector<std::pair<std::size_t, std::size_t>> lines_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  int lineWidth_ = 0;
};

void AddRun(PaneLine& line, std::string_view text, PaneStyle style) {
  if (!text.empty()) line.runs.push_back(PaneRun{std::string(text), style});
}

}  // namespace

void PaneLayout::SetMeasure(int width, int measureKey, Measure measure) {
  // A new measure under the same width and key is ignored, so the key has to change whenever the
  // measuring does. The test of measure_ lets the first call through whatever its values.
  if (width == width_ && measureKey == measureKey_ && measure_) return;
  width_ = width;
  measureKey_ = measureKey;
  measure_ = std::move(measure);
  rewrap_ = true;
}

const PaneLine& PaneLayout::Line(std::size_t index) const {
  return index < lines_.size() ? lines_[index] : open_[index - lines_.size()];
}

void PaneLayout::Wrap(const StreamParagraph& paragraph, const std::optional<PaneInput>& input,
                      std::vector<PaneLine>& out) const {
  if (paragraph.kind == StreamParagraph::Kind::Separator) {
    out.push_back(PaneLine{paragraph.number, 0, 0, true, true, {}});
    return;
  }
  std::string all = paragraph.text;
  if (paragraph.hasTyped) all += paragraph.typed;
  if (input) all += input->text;
  // Line offsets count through the paragraph's text and on into the typed part, so a line lying
  // across this point gets two runs.
  const std::size_t typedFrom = paragraph.text.size();
  ParagraphWrap wrap(all, typedFrom, width_, measure_);
  for (const auto& [begin, end] : wrap.Lines()) {
    PaneLine line{paragraph.number, begin, end, false, false, {}};
    const std::string_view text(all);
    if (begin < typedFrom)
      AddRun(line, text.substr(begin, std::min(end, typedFrom) - begin), PaneStyle::Text);
    if (end > typedFrom) {
      const std::size_t from = std::max(begin, typedFrom);
      AddRun(line, text.substr(from, end - from), PaneStyle::Typed);
    }
    out.push_back(std::move(line));
  }
  out.back().last = true;
}

void PaneLayout::WrapAll(const std::deque<StreamParagraph>& paragraphs) {
  lines_.clear();
  std::vector<PaneLine> wrapped;
  for (const StreamParagraph& paragraph : paragraphs) {
    wrapped.clear();
    Wrap(paragraph, std::nullopt, wrapped);
    for (PaneLine& line : wrapped) lines_.push_back(std::move(line));
  }
  wrappedAny_ = !paragraphs.empty();
  // One past the last wrapped number, which is where Update resumes.
  wrappedUpTo_ = wrappedAny_ ? paragraphs.back().number + 1 : 0;
  rewrap_ = false;
}

void PaneLayout::Update(const std::deque<StreamParagraph>& paragraphs, const StreamParagraph& open,
                        const std::optional<PaneInput>& input) {
  if (!measure_) return;
  const std::size_t before = lines_.size() + open_.size();
  std::size_t dropped = 0;
  const bool rewrapped = rewrap_;
  if (rewrapped) {
    WrapAll(paragraphs);
  } else {
    // With no paragraphs left the bound is wrappedUpTo_, so every ended line is dropped.
    const std::uint64_t oldest = paragraphs.empty() ? wrappedUpTo_ : paragraphs.front().number;
    while (!lines_.empty() && lines_.front().paragraph < oldest) {
      lines_.pop_front();
      ++dropped;
    }
    // The paragraphs not wrapped yet are the last ones: found from the end.
    auto fresh = paragraphs.end();
    while (fresh != paragraphs.begin() && (!wrappedAny_ || std::prev(fresh)->number >= wrappedUpTo_)) --fresh;
    std::vector<PaneLine> wrapped;
    for (; fresh != paragraphs.end(); ++fresh) {
      const StreamParagraph& paragraph = *fresh;
      wrapped.clear();
      Wrap(paragraph, std::nullopt, wrapped);
      for (PaneLine& line : wrapped) lines_.push_back(std::move(line));
      wrappedUpTo_ = paragraph.number + 1;
      wrappedAny_ = true;
    }
  }
  open_.clear();
  caret_.reset();
  openNumber_ = open.number;
  // Kept for End, which reports how far the open paragraph reaches at present.
  openLength_ = open.text.size() + (input ? input->text.size() : 0);
  // An input without any text still needs a line, to carry the caret.
  if (openLength_ > 0 || input) {
    Wrap(open, input, open_);
    if (input) {
      const std::size_t at = open.text.size() + std::min(input->caret, input->text.size());
      std::size_t line = 0;
      while (line + 1 < open_.size() && open_[line + 1].begin <= at) ++line;
      const std::string all = open.text + input->text;
      // Used for its Width alone; nothing is wrapped again.
      const ParagraphWrap measure(all, open.text.size(), width_, measure_);
      // The caret can stand before the first line's begin when wide leading blanks were dropped;
      // the maximum then puts it at the left edge.
      caret_ =
          PaneCaret{lines_.size() + line, measure.Width(open_[line].begin, std::max(at, open_[line].begin))};
    }
  }
  // A player looking back keeps the same lines in view (after a new wrap, about the same).
  const std::size_t after = lines_.size() + open_.size();
  // With 50 lines before, 2 dropped and 51 after, 3 lines are new, so a back_ of 10 becomes 13.
  // After a full wrap the counts cannot be compared, and back_ stays as it was.
  if (!rewrapped && back_ > 0 && after + dropped > before) back_ += after + dropped - before;
  back_ = std::min(back_, after);
}

// Binary search for the first line not wholly read; the result equals Size() when all are read.
std::size_t PaneLayout::FirstUnread(PanePoint read) const {
  // Lines are in stream order, so the read ones come first.
  const auto isRead = [&](const PaneLine& line) {
    if (line.paragraph != read.paragraph) return line.paragraph < read.paragraph;
    // An empty line has no offset to pass, so it counts as read only with its whole paragraph.
    if (line.end == line.begin) return read.offset == PanePoint::kWholeParagraph;
    return line.end <= read.offset;
  };
  std::size_t low = 0;
  std::size_t high = Size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (isRead(Line(middle))) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

PanePoint PaneLayout::EndOf(std::size_t index) const {
  if (index >= Size()) return End();
  const PaneLine& line = Line(index);
  const bool ended = index < lines_.size();
  // The open paragraph can still grow, so its last line gives a plain offset and later text stays
  // unread.
  if (line.last && ended) return PanePoint{line.paragraph, PanePoint::kWholeParagraph};
  return PanePoint{line.paragraph, line.end};
}

PanePoint PaneLayout::End() const {
  if (!open_.empty()) return PanePoint{openNumber_, openLength_};
  if (!lines_.empty()) return PanePoint{lines_.back().paragraph, PanePoint::kWholeParagraph};
  return PanePoint{openNumber_, 0};
}

void PaneLayout::Scroll(int lines, std::size_t rows) {
  const std::size_t most = Size() > rows ? Size() - rows : 0;
  // Clamping back_ first makes a step count at once: with 30 lines, 10 rows and a back_ of 25, one
  // line down gives 19. The sum is signed because lines may be negative.
  const long long back = static_cast<long long>(std::min(back_, most)) + lines;
  back_ = static_cast<std::size_t>(std::clamp<long long>(back, 0, static_cast<long long>(most)));
}

void PaneLayout::ShowFrom(std::size_t first, std::size_t rows) {
  // With 30 lines and 10 rows, a first of 5 gives bottom 15 and back_ 15, from which FirstShown
  // returns 5. Near the end the bottom is capped, and the pane shows the last full screen.
  const std::size_t bottom = std::min(Size(), first + rows);
  back_ = Size() - bottom;
}

std::size_t PaneLayout::FirstShown(std::size_t rows) const {
  if (Size() <= rows) return 0;
  // Limited again here, since rows may differ from the value used when back_ was set.
  const std::size_t back = std::min(back_, Size() - rows);
  return Size() - rows - back;
}

}  // namespace talework
