#include "frontends/ScreenOverlay.h"

#include "screen/ScreenGrid.h"
#include "screen/Scrollback.h"

namespace talework {
namespace {

constexpr int kStatusRow = ScreenGrid::kRows;  // row 25: never written by the game
constexpr int kTextWindowFirstRow = 21;

// The rows of kept text a page shows above the live text area at the least.
int FilledRows(const Screen& screen) {
  return TextAreaFirstRow(screen) - 1;
}

}  // namespace

int TextAreaFirstRow(const Screen& screen) {
  return screen.mode.graphics ? kTextWindowFirstRow : 1;
}

int ScrollPageRows(const Screen& /*screen*/) {
  return ScreenGrid::kBottomRow;
}

void LookBack(Scrollback& scrollback, const Screen& screen, int rows) {
  const int filled = FilledRows(screen);
  if (rows > 0 && !scrollback.Viewing() && filled > 0) {
    scrollback.Scroll(filled);
    return;
  }
  scrollback.Scroll(rows);
  // Nearer the live screen than a full page is no other page: on to it, or live again.
  const auto back = static_cast<int>(scrollback.Back());
  if (back > 0 && back < filled) {
    if (rows > 0) {
      scrollback.Scroll(filled - back);
    } else {
      scrollback.Live();
    }
  }
}

ScreenOverlay ComposeOverlay(const Screen& screen, const Scrollback& scrollback) {
  ScreenOverlay overlay;
  overlay.firstRow = 1;
  overlay.lastRow = ScreenGrid::kBottomRow;
  const int columns = screen.grid.Columns();
  if (scrollback.Viewing()) {
    std::vector<std::string> live;
    for (int row = TextAreaFirstRow(screen); row <= overlay.lastRow; ++row) {
      live.push_back(screen.grid.RowText(row));
    }
    const auto height = static_cast<std::size_t>(overlay.lastRow - overlay.firstRow + 1);
    overlay.page = scrollback.Page(live, height);
    for (std::string& row : overlay.page) {
      if (row.size() > static_cast<std::size_t>(columns)) row.resize(static_cast<std::size_t>(columns));
    }
    const std::string status = "\x18 " + std::to_string(scrollback.PageBack(live.size(), height)) + " of " +
                               std::to_string(scrollback.Size()) + " rows back";
    overlay.texts.push_back(OverlayText{kStatusRow, 1, status, false});
  } else if (!screen.hint.empty()) {
    // Row 25 is the look back's while the player looks back; else it is the hint's.
    overlay.texts.push_back(
        OverlayText{kStatusRow, 1, screen.hint.substr(0, static_cast<std::size_t>(columns)), false});
  }
  if (screen.keyWait) {
    const std::string mark(1, static_cast<char>(kKeyWaitMark));
    if (columns == 40) {
      overlay.texts.push_back(OverlayText{ScreenGrid::kBottomRow, columns, mark, true});
    } else {
      const std::string status = mark + " press a key";
      overlay.texts.push_back(
          OverlayText{kStatusRow, columns - static_cast<int>(status.size()) + 1, status, true});
    }
  }
  return overlay;
}

}  // namespace talework
