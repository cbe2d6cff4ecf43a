#include "frontends/TerminalReadingView.h"

#include <algorithm>
#include <utility>

#include "screen/ScreenGrid.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kMarkByte = 0x1F;  // the down arrow of a key wait, as in the classic view
constexpr std::uint8_t kBackByte = 0x18;  // the up arrow of looking back
constexpr int kSeparatorColumns = 16;

// A row of the pane with the point in the stream just after it. Its bytes stay where they
// are (the paragraphs, or the storage of one composing) until the row is shown.
struct FlowedRow {
  PaneRow::Kind kind = PaneRow::Kind::Text;
  std::string_view bytes;
  std::size_t typedFrom = std::string::npos;
  StreamPoint end;
};

// The rows of `whole` for paragraph `number`, whose text is its first `textSize` bytes and
// its typed answer the rest.
void FlowBytes(std::string_view whole, std::size_t textSize, std::uint64_t number, int width,
               std::vector<FlowedRow>& out) {
  for (const FlowRow& flow : FlowText(whole, width)) {
    FlowedRow row{PaneRow::Kind::Text, whole.substr(flow.begin, flow.end - flow.begin), std::string::npos,
                  StreamPoint{number, std::min(flow.end, textSize)}};
    if (textSize < flow.end) row.typedFrom = textSize > flow.begin ? textSize - flow.begin : 0;
    out.push_back(row);
  }
}

// The rows of one paragraph: its text, and its typed answer marked as typed (the two kept
// together in `storage`).
void FlowParagraph(const StreamParagraph& paragraph, std::uint64_t number, int width,
                   std::deque<std::string>& storage, std::vector<FlowedRow>& out) {
  if (paragraph.kind == StreamParagraph::Kind::Separator) {
    out.push_back(FlowedRow{PaneRow::Kind::Separator, {}, std::string::npos, StreamPoint{number, 0}});
    return;
  }
  if (!paragraph.hasTyped) {
    FlowBytes(paragraph.text, paragraph.text.size(), number, width, out);
    return;
  }
  storage.push_back(paragraph.text + paragraph.typed);
  FlowBytes(storage.back(), paragraph.text.size(), number, width, out);
}

// The open paragraph's rows: none for an empty one, unless a line is being typed in it.
std::vector<FlowedRow> OpenRows(const PaneContent& content, int width, std::deque<std::string>& storage) {
  std::vector<FlowedRow> rows;
  const StreamParagraph& open = content.open;
  if (content.listed != nullptr) {
    for (const std::string& listed : *content.listed) {
      FlowBytes(listed, listed.size(), open.number, width, rows);
      rows.back().end = StreamPoint{open.number, 0};
    }
  }
  if (open.text.empty() && open.typed.empty() && !content.caret) return rows;
  FlowParagraph(open, open.number, width, storage, rows);
  return rows;
}

bool Seen(const FlowedRow& row, const StreamPoint& seen) {
  return row.end <= seen;
}

// The last rows of the content, top first, gathered from the newest paragraph backward
// until `enough(rows gathered, seen rows among them)` or the history ends (`complete`). A
// line the player typed was typed with its prompt in sight: it and everything before it
// count as seen, whatever `content.seen` says (the lines of a replayed game too, for
// which no key was pressed).
struct Tail {
  std::vector<FlowedRow> rows;
  std::size_t seen = 0;  // the first rows are seen, these many
  bool complete = false;
};

template <typename Enough>
Tail GatherTail(const PaneContent& content, int width, std::deque<std::string>& storage, Enough enough) {
  std::vector<std::vector<FlowedRow>> blocks;  // newest first
  std::size_t count = 0;
  std::size_t seen = 0;
  bool typedSeen = false;  // a typed line has been passed
  const auto add = [&](std::vector<FlowedRow> block) {
    count += block.size();
    // The blocks come newest first: the seen rows so far continue into this older block.
    std::size_t blockSeen = typedSeen ? block.size() : 0;
    while (blockSeen < block.size() && Seen(block[blockSeen], content.seen)) ++blockSeen;
    seen = blockSeen == block.size() ? seen + blockSeen : blockSeen;
    blocks.push_back(std::move(block));
  };
  add(OpenRows(content, width, storage));
  Tail tail;
  tail.complete = true;
  for (auto it = content.paragraphs.rbegin(); it != content.paragraphs.rend(); ++it) {
    if (enough(count, seen)) {
      tail.complete = false;
      break;
    }
    std::vector<FlowedRow> block;
    FlowParagraph(*it, it->number, width, storage, block);
    typedSeen = typedSeen || it->hasTyped;
    add(std::move(block));
  }
  tail.rows.reserve(count);
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    tail.rows.insert(tail.rows.end(), it->begin(), it->end());
  }
  tail.seen = seen;
  return tail;
}

PaneRow MarkRow(PaneWait wait) {
  std::string bytes(1, static_cast<char>(kMarkByte));
  bytes += wait == PaneWait::More ? " more" : " press a key";
  return PaneRow{PaneRow::Kind::Mark, bytes, std::string::npos};
}

PaneRow StatusRow(std::size_t back) {
  std::string bytes(1, static_cast<char>(kBackByte));
  bytes += " " + std::to_string(back) + (back == 1 ? " row" : " rows") + " back";
  return PaneRow{PaneRow::Kind::Status, bytes, std::string::npos};
}

// Where the caret stands among the open paragraph's rows, the last of `rows`: the row
// holding its byte, the next one when it stands past a full row.
void PlaceCaret(const PaneContent& content, int width, std::vector<FlowedRow>& rows, std::size_t& row,
                int& column) {
  const std::string whole = content.open.text + content.open.typed;
  const std::size_t caret = content.open.text.size() + std::min(*content.caret, content.open.typed.size());
  const std::vector<FlowRow> flows = FlowText(whole, width);
  const std::size_t first = rows.size() - flows.size();
  std::size_t at = 0;
  while (at + 1 < flows.size() && flows[at + 1].begin <= caret) ++at;
  const std::size_t offset = caret - flows[at].begin;
  row = first + at;
  column = static_cast<int>(offset);
  if (offset < static_cast<std::size_t>(width)) return;
  ++row;
  column = at + 1 < flows.size() ? 0
                                 : static_cast<int>(std::min(offset - static_cast<std::size_t>(width),
                                                             static_cast<std::size_t>(width - 1)));
  if (row == rows.size())
    rows.push_back(FlowedRow{PaneRow::Kind::Text, {}, std::string::npos, rows.back().end});
}

}  // namespace

ReadingLayout LayOutReading(int rows, int columns, bool picture) {
  // The classic screen shows the picture on a terminal of 80x24; where it cannot either,
  // the pane alone is the better of the two.
  if (picture && (rows < kPictureRows + kMinPaneRows || columns < kPictureColumns) &&
      (rows < ScreenGrid::kBottomRow || columns < kPictureColumns)) {
    picture = false;
  }
  ReadingLayout layout;
  layout.picture = picture;
  const int top = picture ? kPictureRows : 0;
  layout.fits = rows - top >= kMinPaneRows && columns >= (picture ? kPictureColumns : kMinPaneColumns);
  if (!layout.fits) return layout;
  layout.pictureLeft = picture ? (columns - kPictureColumns) / 2 : 0;
  layout.paneTop = top;
  layout.paneRows = rows - top;
  layout.paneColumns = std::min(columns, kMaxPaneColumns);
  layout.paneLeft = (columns - layout.paneColumns) / 2;
  return layout;
}

std::string ReadingViewNeeds(bool picture) {
  return picture ? std::to_string(kPictureColumns) + "x" + std::to_string(kPictureRows + kMinPaneRows)
                 : std::to_string(kMinPaneColumns) + "x" + std::to_string(kMinPaneRows);
}

bool ReadingShowsPicture(const ScreenGrid& grid, const VideoBuffer* video, const TerminalLook& look) {
  if (video == nullptr || look.colours < 8 || !look.unicode) return false;
  // Pixels that are not the text of their cell are a picture.
  for (int row = 1; row <= kPictureRows; ++row) {
    for (int column = 1; column <= grid.Columns(); ++column) {
      if (!CellShowsGlyph(*video, row, column, grid.Cell(row, column))) return true;
    }
  }
  return false;
}

std::vector<FlowRow> FlowText(std::string_view text, int width) {
  const std::size_t cells = static_cast<std::size_t>(std::max(width, 1));
  const std::size_t size = text.size();
  std::vector<FlowRow> rows;
  std::size_t begin = 0;
  for (;;) {
    std::size_t end = size;
    std::size_t next = size;
    if (size - begin > cells) {
      const std::size_t cut = begin + cells;  // the first byte that does not fit
      const std::size_t blank = text.rfind(static_cast<char>(kBlank), cut);
      end = blank != std::string_view::npos && blank > begin ? blank : cut;
      next = end;
    }
    const std::size_t full = end;
    while (end > begin && text[end - 1] == static_cast<char>(kBlank)) --end;
    if (end == begin && full < size) end = next = std::min(begin + cells, size);  // blanks, then a long word
    rows.push_back(FlowRow{begin, end});
    while (next < size && text[next] == static_cast<char>(kBlank)) ++next;
    if (next >= size) return rows;
    begin = next;
  }
}

StreamPoint StreamEnd(const StreamParagraph& open) {
  return StreamPoint{open.number, open.text.size()};
}

PaneView ComposePane(const PaneContent& content, int rows, int columns) {
  PaneView view;
  view.shownEnd = StreamEnd(content.open);
  if (rows <= 0 || columns <= 0) return view;
  const std::size_t reserve =
      content.wait != PaneWait::None || content.back > 0 || !content.hint.empty() ? 1 : 0;
  const std::size_t visible =
      static_cast<std::size_t>(rows) - std::min(reserve, static_cast<std::size_t>(rows));
  const std::size_t back = content.back;
  const bool more = content.wait == PaneWait::More;
  std::deque<std::string> storage;
  Tail tail = GatherTail(content, columns, storage, [&](std::size_t count, std::size_t seen) {
    return count >= visible + back && (!more || seen > back);
  });
  std::size_t caretRow = 0;
  int caretColumn = -1;
  if (content.caret) PlaceCaret(content, columns, tail.rows, caretRow, caretColumn);

  const std::size_t total = tail.rows.size();
  const std::size_t live = total > visible ? total - visible : 0;
  const std::size_t base = more ? std::min(live, tail.seen) : live;
  view.back = std::min(back, base);
  const std::size_t top = base - view.back;
  const std::size_t bottom = std::min(total, top + visible);
  for (std::size_t i = top; i < bottom; ++i) {
    const FlowedRow& row = tail.rows[i];
    view.rows.push_back(PaneRow{row.kind, std::string(row.bytes), row.typedFrom});
  }
  if (bottom < total) view.shownEnd = bottom > 0 ? tail.rows[bottom - 1].end : StreamPoint{};
  if (view.back > 0) {
    view.rows.push_back(StatusRow(view.back));
  } else if (content.wait != PaneWait::None) {
    view.rows.push_back(MarkRow(content.wait));
  } else if (!content.hint.empty()) {
    view.rows.push_back(PaneRow{PaneRow::Kind::Status, std::string(content.hint), std::string::npos});
  }
  if (caretColumn >= 0 && caretRow >= top && caretRow < bottom) {
    view.caretRow = static_cast<int>(caretRow - top);
    view.caretColumn = caretColumn;
  }
  return view;
}

bool UnreadFits(const PaneContent& content, int rows, int columns) {
  if (rows <= 0 || columns <= 0) return false;
  const std::size_t limit = static_cast<std::size_t>(rows);
  std::deque<std::string> storage;
  const Tail tail = GatherTail(content, columns, storage, [&](std::size_t count, std::size_t seen) {
    return count > limit || seen > 0;
  });
  return tail.rows.size() - tail.seen <= limit;
}

std::string TypedOnGrid(const ScreenGrid& grid, int row, int column, std::size_t caret,
                        std::size_t maxLength) {
  std::string text;
  row = std::max(row, 1);
  column = std::clamp(column, 1, grid.Columns());
  for (; row <= ScreenGrid::kBottomRow && text.size() < maxLength; ++row, column = 1) {
    for (; column <= grid.Columns() && text.size() < maxLength; ++column) {
      text += static_cast<char>(grid.Cell(row, column));
    }
  }
  std::size_t end = text.size();
  while (end > std::min(caret, text.size()) && text[end - 1] == static_cast<char>(kBlank)) --end;
  text.resize(end);
  return text;
}

TerminalFrame ComposeReadingFrame(const VideoBuffer* video, const TerminalLook& look,
                                  const ReadingLayout& layout, const PaneView& pane) {
  TerminalFrame frame;
  frame.rows = std::max(look.rows, 0);
  frame.columns = std::max(look.columns, 0);
  frame.cells.assign(static_cast<std::size_t>(frame.rows * frame.columns), TerminalCell{});
  if (layout.picture && video != nullptr) {
    for (int row = 1; row <= kPictureRows; ++row) {
      PutPictureRow(frame, *video, row, row - 1, layout.pictureLeft, look.colours);
    }
    frame.pictureRow = 0;
    frame.pictureColumn = layout.pictureLeft;
  }
  const int shownRows = std::min(static_cast<int>(pane.rows.size()), layout.paneRows);
  for (int i = 0; i < shownRows; ++i) {
    const PaneRow& row = pane.rows[static_cast<std::size_t>(i)];
    const int y = layout.paneTop + i;
    if (row.kind == PaneRow::Kind::Separator) {
      const int width = std::min(kSeparatorColumns, layout.paneColumns);
      const char32_t rule = look.unicode ? U'\u2500' : U'-';
      for (int x = 0; x < width; ++x) {
        frame.Put(y, layout.paneLeft + (layout.paneColumns - width) / 2 + x, TerminalCell{rule});
      }
      continue;
    }
    const int width = std::min(static_cast<int>(row.bytes.size()), layout.paneColumns);
    for (int x = 0; x < width; ++x) {
      TerminalCell cell{
          TerminalGlyph(static_cast<std::uint8_t>(row.bytes[static_cast<std::size_t>(x)]), look.unicode)};
      cell.bold = static_cast<std::size_t>(x) >= row.typedFrom;
      cell.blinks = row.kind == PaneRow::Kind::Mark && x == 0;
      frame.Put(y, layout.paneLeft + x, cell);
    }
  }
  if (pane.caretRow >= 0 && pane.caretRow < shownRows && pane.caretColumn < layout.paneColumns) {
    frame.cursorRow = layout.paneTop + pane.caretRow;
    frame.cursorColumn = layout.paneLeft + pane.caretColumn;
  }
  return frame;
}

void PutReadingNote(TerminalFrame& frame, bool picture) {
  // Where it hides nothing: below the screen's 25 rows or above them, else on row 25 while
  // nothing stands there, else on the top row unless that already asks to be enlarged.
  const int top = ScreenTopRow(frame.rows);
  const auto blank = [&frame](int y) {
    for (int x = 0; x < frame.columns; ++x) {
      if (!(frame.At(y, x) == TerminalCell{})) return false;
    }
    return true;
  };
  int y = 0;
  if (top + ScreenGrid::kRows < frame.rows) {
    y = top + ScreenGrid::kRows;
  } else if (top > 0) {
    y = top - 1;
  } else if (top + ScreenGrid::kRows - 1 < frame.rows && blank(top + ScreenGrid::kRows - 1)) {
    y = top + ScreenGrid::kRows - 1;
  } else if (frame.At(0, 0).inverse) {
    return;
  }
  if (frame.pictureRow >= 0 && y >= frame.pictureRow && y < frame.pictureRow + kPictureRows) {
    frame.pictureRow = frame.pictureColumn = -1;  // the picture in half blocks, with the note over its top
  }
  const std::string note =
      " reading view: enlarge the terminal to " + ReadingViewNeeds(picture) + " (F2: classic view) ";
  for (int x = 0; x < frame.columns; ++x) frame.Put(y, x, TerminalCell{});
  for (std::size_t i = 0; i < note.size(); ++i) {
    frame.Put(y, static_cast<int>(i),
              TerminalCell{static_cast<char32_t>(note[i]), kDefaultColour, kDefaultColour, true});
  }
}

}  // namespace talework
