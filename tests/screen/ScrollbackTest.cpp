#include "screen/Scrollback.h"

#include <gtest/gtest.h>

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
  Screen screen{grid,    nullptr, ScreenMode{40, true}, std::nullopt, false, KeyWaitKind::AnyKey, {},
                nullptr, {}};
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

  // Looking back covers the text area: four rows under the picture, all 24 rows in 80 columns.
  screen.keyWait = false;
  for (const std::string& row : Rows(1, 30)) scrollback.Add(row);
  scrollback.Scroll(ScrollPageRows(screen));
  overlay = ComposeOverlay(screen, scrollback);
  EXPECT_EQ(overlay.firstRow, 1);
  EXPECT_EQ(overlay.page, Rows(7, 30));
  screen.mode = ScreenMode{40, true};
  EXPECT_EQ(ScrollPageRows(screen), 4);
  overlay = ComposeOverlay(screen, scrollback);
  EXPECT_EQ(overlay.firstRow, 21);
  EXPECT_EQ(overlay.page, Rows(7, 10));
  ASSERT_EQ(overlay.texts.size(), 1u);  // how far back, on row 25
  EXPECT_EQ(overlay.texts[0].row, 25);
}

}  // namespace
}  // namespace talework
