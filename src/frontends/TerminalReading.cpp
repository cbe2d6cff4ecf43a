/*
 * Shows a 40-column game screen as a reading pane, built anew from the shared screen state at each
 * Compose. Layout decides whether and how the pane fits, and Compose draws it and remembers how
 * far the text was shown, which KeyPressed uses to mark text as read. The typed line is followed
 * through the caret: KeyTaken notes the line before a key acts, and FollowTyping compares the
 * caret afterwards.
 */
#include "frontends/TerminalReading.h"

#include <algorithm>

#include "frontends/FrontendConsole.h"
#include "screen/ScreenGrid.h"
#include "screen/TextStream.h"
#include "screen/VideoBuffer.h"

namespace talework {

std::optional<ReadingLayout> TerminalReading::Layout(const TerminalLook& look) {
  if (screen_->stream == nullptr || screen_->grid.Columns() != 40) return std::nullopt;
  const VideoBuffer* video = screen_->mode.graphics ? screen_->video : nullptr;
  // A version that a counter will hardly reach marks the lack of graphics, so a change between
  // text and graphics renews the cached answer.
  const std::uint64_t videoVersion = video != nullptr ? video->Version() : ~0ULL - 1;
  // ReadingShowsPicture is asked again when the text or the video changed, not at each call.
  if (picture_.grid != screen_->grid.Version() || picture_.video != videoVersion) {
    picture_ =
        Picture{screen_->grid.Version(), videoVersion, ReadingShowsPicture(screen_->grid, video, look)};
  }
  return LayOutReading(look.rows, look.columns, picture_.shown && look.colours >= 8 && look.unicode);
}

TerminalFrame TerminalReading::Compose(const TerminalLook& look, const ReadingLayout& layout) {
  PaneWait wait = PaneWait::None;
  if (screen_->keyWait)
    wait = screen_->keyWaitKind == KeyWaitKind::PageBreak ? PaneWait::More : PaneWait::AnyKey;
  StreamParagraph input;
  const PaneView pane = ComposePane(ContentNow(input, wait), layout.paneRows, layout.paneColumns);
  // Scroll sets no upper limit, so the position is taken back from the pane.
  back_ = pane.back;
  drawn_ = true;
  paneRows_ = layout.paneRows;
  shownEnd_ = pane.shownEnd;
  more_ = wait == PaneWait::More;
  return ComposeReadingFrame(layout.picture ? screen_->video : nullptr, look, layout, pane);
}

void TerminalReading::ShownClassic() {
  // With more_ cleared, the next KeyPressed marks the whole stream as read.
  drawn_ = false;
  more_ = false;
  back_ = 0;
}

bool TerminalReading::UnreadFitsPane(const ReadingLayout& layout) const {
  StreamParagraph input;
  return layout.fits &&
         UnreadFits(ContentNow(input, PaneWait::None), layout.paneRows - 1, layout.paneColumns);
}

long long TerminalReading::CaretCell() const {
  const ScreenGrid& grid = screen_->grid;
  // Rows scrolled away are counted in, so a character keeps its number when the screen scrolls.
  // Row 25, column 3 after 10 scrolled rows of 40 is (24 + 10) * 40 + 2 = 1362. The caret must be
  // present.
  const long long row = screen_->caret->row - 1 + static_cast<long long>(grid.ScrollCount());
  return row * grid.Columns() + screen_->caret->column - 1;
}

GridCell TerminalReading::GridCellOf(long long cell) const {
  const ScreenGrid& grid = screen_->grid;
  // The reverse of CaretCell: 1362 - 10 * 40 = 962, which is row 25, column 3.
  const long long first = cell - static_cast<long long>(grid.ScrollCount()) * grid.Columns();
  return GridCell{static_cast<int>(first / grid.Columns()) + 1, static_cast<int>(first % grid.Columns()) + 1};
}

std::string TerminalReading::TypedSoFar() const {
  const GridCell start = GridCellOf(typing_.start);
  const auto caret = static_cast<std::size_t>(std::max(CaretCell() - typing_.start, 0LL));
  return TypedOnGrid(screen_->grid, start.row, start.column, caret, FrontendConsole::kMaxLineLength);
}

void TerminalReading::FollowTyping() {
  if (!screen_->caret) {
    typing_ = Typing{};
    listed_.clear();
    return;
  }
  const long long caret = CaretCell();
  // Two full rows past its place before the Tab means that a list was printed in between; a
  // smaller move of the caret counts as ordinary completion.
  if (!typing_.active) {
    // A line is asked for: its caret stands at its first cell.
    typing_.active = true;
    typing_.start = caret;
  } else if (typing_.afterTab &&
             caret - typing_.start >= typing_.caretBeforeTab + 2LL * screen_->grid.Columns()) {
    // The second Tab listed the choices on the rows below the line, and began the line
    // again after them with its text and caret as they were.
    const GridCell end = GridCellOf(typing_.start + typing_.lengthBeforeTab);
    // The caret is as far into the new line as it was into the old one: at cell 1205, with 5
    // before the Tab, the line starts at 1200.
    typing_.start = caret - typing_.caretBeforeTab;
    listed_.clear();
    // Takes the rows strictly between the old line's last row and the new line; the max leaves out
    // those scrolled off the top.
    for (int row = std::max(end.row + 1, 1); row < GridCellOf(typing_.start).row; ++row) {
      listed_.push_back(screen_->grid.RowText(row));
    }
  }
  // The comparison holds for one look after the Tab.
  typing_.afterTab = false;
}

void TerminalReading::KeyTaken(const Key& key) {
  if (!typing_.active || !screen_->caret) return;
  typing_.afterTab = key.kind == Key::Kind::Edit && key.edit == EditKey::Complete;
  typing_.caretBeforeTab = CaretCell() - typing_.start;
  // The whole length is kept besides the caret, which may stand inside the line, to find the
  // line's last row.
  typing_.lengthBeforeTab = static_cast<long long>(TypedSoFar().size());
}

void TerminalReading::KeyPressed() {
  if (screen_->stream == nullptr) return;
  // At a page break the text counts as read up to what the pane showed, otherwise to the stream's
  // end; the mark never moves back.
  seen_ = std::max(seen_, more_ ? shownEnd_ : StreamEnd(screen_->stream->Open()));
}

void TerminalReading::Scroll(int rows) {
  if (rows >= 0) {
    back_ += static_cast<std::size_t>(rows);
  } else {
    // The count is unsigned, so the step is limited to what is left and stops at 0.
    back_ -= std::min(back_, static_cast<std::size_t>(-rows));
  }
}

PaneContent TerminalReading::ContentNow(StreamParagraph& input, PaneWait wait) const {
  const TextStream& stream = *screen_->stream;
  // The typed text is added to this copy of the open paragraph; the stream itself stays unchanged.
  input = stream.Open();
  std::optional<std::size_t> caret;
  if (typing_.active && screen_->caret) {
    caret = static_cast<std::size_t>(std::max(CaretCell() - typing_.start, 0LL));
    input.typed = TypedSoFar();
    input.hasTyped = true;
  }
  return PaneContent{stream.Paragraphs(), input, caret, wait, seen_, back_, &listed_, screen_->hint};
}

}  // namespace talework
