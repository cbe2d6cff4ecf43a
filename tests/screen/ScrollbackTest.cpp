#include "screen/Scrollback.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "frontends/ScreenOverlay.h"
#include "screen/ScreenGrid.h"

namespace talework {
namespace {

std::vector<std::string> Rows(int from, int to) {
  std::vector<std::string> rows;
  for (int i = from; i <= to; ++i) rows.push_back("row " + std::to_string(i));
  return rows;
}

TEST(ScrollbackTest, PagesBackShowTheRowsAboveTheLiveOnesInOrder) {
  Scrollback scrollback;
  for (const std::string& row : Rows(1, 10)) scrollback.Add(row);
  const std::vector<std::string> live = {"live 1", "live 2", "live 3", "live 4"};
  EXPECT_FALSE(scrollback.Viewing());
  scrollback.Scroll(4);
  EXPECT_EQ(scrollback.Page(live), Rows(7, 10));
  scrollback.Scroll(2);
  EXPECT_EQ(scrollback.Page(live), Rows(5, 8));
  scrollback.Scroll(100);  // no further back than the oldest row
  EXPECT_EQ(scrollback.Back(), 10u);
  EXPECT_EQ(scrollback.Page(live), Rows(1, 4));
  scrollback.Scroll(-8);  // partly the live rows
  EXPECT_EQ(scrollback.Page(live), (std::vector<std::string>{"row 9", "row 10", "live 1", "live 2"}));
  scrollback.Scroll(-100);
  EXPECT_FALSE(scrollback.Viewing());
}

TEST(ScrollbackTest, APageTallerThanTheLiveRowsNeverReachesPastThemAndIsBlankAboveTheOldest) {
  Scrollback scrollback;
  for (const std::string& row : Rows(1, 3)) scrollback.Add(row);
  const std::vector<std::string> live = {"live"};
  scrollback.Scroll(1);
  EXPECT_EQ(scrollback.PageBack(1, 5), 3u);
  EXPECT_EQ(scrollback.Page(live, 5), (std::vector<std::string>{"", "row 1", "row 2", "row 3", "live"}));
  for (const std::string& row : Rows(4, 10)) scrollback.Add(row);
  scrollback.Scroll(-100);
  scrollback.Scroll(2);  // nearer than a page: the page ends with the live row
  EXPECT_EQ(scrollback.PageBack(1, 5), 4u);
  EXPECT_EQ(scrollback.Page(live, 5),
            (std::vector<std::string>{"row 7", "row 8", "row 9", "row 10", "live"}));
  scrollback.Scroll(4);
  EXPECT_EQ(scrollback.Page(live, 5), Rows(5, 9));
}

TEST(ScrollbackTest, KeepsTheLastRowsUpToItsCapacityAndTheViewStaysPut) {
  Scrollback scrollback(5);
  for (const std::string& row : Rows(1, 3)) scrollback.Add(row);
  scrollback.Scroll(2);
  const std::vector<std::string> live = {"live"};
  EXPECT_EQ(scrollback.Page(live), Rows(2, 2));
  scrollback.Add("row 4");  // the player keeps looking at the same row
  EXPECT_EQ(scrollback.Page(live), Rows(2, 2));
  for (const std::string& row : Rows(5, 12)) scrollback.Add(row);
  EXPECT_EQ(scrollback.Size(), 5u);
  EXPECT_EQ(scrollback.Row(0), "row 8");
  EXPECT_LE(scrollback.Back(), scrollback.Size());
  EXPECT_EQ(Scrollback{}.Size(), 0u);
  EXPECT_GE(Scrollback::kCapacity, 10000u);
}

TEST(ScreenOverlayTest, TheKeyWaitMarkAndTheLookBackGoWhereTheyHideNoText) {
  ScreenGrid grid(40);
  Screen screen{grid, nullptr, ScreenMode{40, true}, std::nullopt, false, KeyWaitKind::AnyKey, {}, nullptr,
                {},   {}};
  Scrollback scrollback;
  EXPECT_TRUE(ComposeOverlay(screen, scrollback).texts.empty());

  screen.keyWait = true;  // 40 columns: the text window's last column, row 24
  ScreenOverlay overlay = ComposeOverlay(screen, scrollback);
  ASSERT_EQ(overlay.texts.size(), 1u);
  EXPECT_EQ(overlay.texts[0], (OverlayText{24, 40, std::string(1, '\x1F'), true}));

  grid.SetColumns(80);  // 80 columns: row 25, right-aligned
  screen.mode = ScreenMode{80, false};
  overlay = ComposeOverlay(screen, scrollback);
  ASSERT_EQ(overlay.texts.size(), 1u);
  EXPECT_EQ(overlay.texts[0].row, 25);
  EXPECT_EQ(overlay.texts[0].column + static_cast<int>(overlay.texts[0].bytes.size()) - 1, 80);

  // Looking back covers the whole screen but row 25, a screenful at a time.
  screen.keyWait = false;
  for (const std::string& row : Rows(1, 30)) scrollback.Add(row);
  EXPECT_EQ(ScrollPageRows(screen), 24);
  LookBack(scrollback, screen, ScrollPageRows(screen));
  overlay = ComposeOverlay(screen, scrollback);
  EXPECT_EQ(overlay.firstRow, 1);
  EXPECT_EQ(overlay.page, Rows(7, 30));
  ASSERT_EQ(overlay.texts.size(), 1u);  // how far back, on row 25
  EXPECT_EQ(overlay.texts[0], (OverlayText{25, 1, "\x18 24 of 30 rows back", false}));
}

// 40-column play: the page covers the picture too; the first step back shows the latest
// screenful, the live text window at its bottom; a step forward from it is the live screen.
TEST(ScreenOverlayTest, LookingBackOverThePictureShowsWholeScreensOfRows) {
  ScreenGrid grid(40);
  grid.SetCursor(21, 1);
  grid.Write("live");
  Screen screen{grid, nullptr, ScreenMode{40, true}, std::nullopt, false, KeyWaitKind::AnyKey, {}, nullptr,
                {},   {}};
  Scrollback scrollback;
  for (const std::string& row : Rows(1, 50)) scrollback.Add(row);
  // The kept rows from `first` on, then the live text window's first `live` rows.
  const auto page = [](int first, std::size_t live) {
    std::vector<std::string> rows = Rows(first, 50);
    const std::vector<std::string> window = {"live", "", "", ""};
    rows.insert(rows.end(), window.begin(), window.begin() + static_cast<std::ptrdiff_t>(live));
    return rows;
  };
  struct Step {
    int rows;
    std::vector<std::string> page;  // empty: the live screen
  };
  const std::vector<Step> steps = {
      {3, page(31, 4)},   // the wheel's first notch: the latest screenful
      {3, page(28, 1)},   // then three rows further
      {-3, page(31, 4)},  // no nearer than the latest screenful,
      {-3, {}},           // then live
      {24, page(31, 4)},  // PageUp
      {24, Rows(7, 30)},  // and a screenful further each time,
      {24, Rows(1, 24)},  // no further back than the oldest row
      {-24, Rows(25, 48)},
      {-24, {}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    LookBack(scrollback, screen, steps[i].rows);
    EXPECT_EQ(ComposeOverlay(screen, scrollback).page, steps[i].page) << "step " << i;
    EXPECT_EQ(scrollback.Viewing(), !steps[i].page.empty()) << "step " << i;
  }
}

// A hint stands on row 25, where no text of the game goes; the look back's line takes its place.
TEST(ScreenOverlayTest, TheHintGoesOnRow25WhileNothingElseDoes) {
  for (const int columns : {40, 80}) {
    ScreenGrid grid(columns);
    Screen screen{
        grid,    nullptr, ScreenMode{columns, columns == 40}, std::nullopt, true, KeyWaitKind::AnyKey, {},
        nullptr, {},      "#UNDO takes back the last command"};
    Scrollback scrollback;
    ScreenOverlay overlay = ComposeOverlay(screen, scrollback);
    ASSERT_EQ(overlay.texts.size(), 2u) << columns;  // the hint and the key wait's mark
    EXPECT_EQ(overlay.texts[0], (OverlayText{25, 1, screen.hint, false})) << columns;
    scrollback.Add("row");
    LookBack(scrollback, screen, 1);
    overlay = ComposeOverlay(screen, scrollback);
    EXPECT_EQ(overlay.texts[0].bytes.rfind("\x18", 0), 0u) << columns;
    for (const OverlayText& text : overlay.texts) EXPECT_NE(text.bytes, screen.hint) << columns;
  }
}

}  // namespace
}  // namespace talework
