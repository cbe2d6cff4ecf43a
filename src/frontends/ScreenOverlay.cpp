#include "frontends/ScreenOverlay.h"

#include "screen/ScreenGrid.h"
#include "screen/Scrollback.h"

namespace talework {
namespace {

constexpr int kStatusRow = ScreenGrid::kRows;  // row 25: never written by the game
constexpr int kTextWindowFirstRow = 21;

}  // namespace

int TextAreaFirstRow(const Screen& screen) {
  return screen.mode.graphics ? kTextWindowFirstRow : 1;
}

int ScrollPageRows(const Screen& screen) {
  return ScreenGrid::kBottomRow - TextAreaFirstRow(screen) + 1;
}

ScreenOverlay ComposeOverlay(const Screen& screen, const Scrollback& scrollback) {
  ScreenOverlay overlay;
  overlay.firstRow = TextAreaFirstRow(screen);
  overlay.lastRow = ScreenGrid::kBottomRow;
  const int columns = screen.grid.Columns();
  if (scrollback.Viewing()) {
    std::vector<std::string> live;
    for (int row = overlay.firstRow; row <= overlay.lastRow; ++row) live.push_back(screen.grid.RowText(row));
    overlay.page = scrollback.Page(live);
    for (std::string& row : overlay.page) {
      if (row.size() > static_cast<std::size_t>(columns)) row.resize(static_cast<std::size_t>(columns));
    }
    const std::string status = "\x18 " + std::to_string(scrollback.Back()) + " of " +
                               std::to_string(scrollback.Size()) + " rows back";
    overlay.texts.push_back(OverlayText{kStatusRow, 1, status, false});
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
