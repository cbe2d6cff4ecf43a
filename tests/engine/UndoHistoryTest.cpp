#include "engine/UndoHistory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace talework {
namespace {

// A point that differs from point n - 1 in `changes` words spread over the whole value.
UndoPoint PointNumber(int n, int changes) {
  UndoPoint point;
  for (int i = 0; i < changes; ++i) {
    const int word = (i * 37 + n) % 1100;
    Set(point.state.RoomTable, word % (kRoomFields * kRoomStride), n + i);
  }
  point.state.SetVar(kCounterVar, n);
  point.state.SetLocation(kMaxItem, -n);
  point.command.Withlist[kWithlistSize] = static_cast<Int16>(n);
  point.PronounNoun = static_cast<Int16>(n * 3);
  return point;
}

bool Same(const UndoPoint& a, const UndoPoint& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(UndoHistory, GivesBackEveryPointNewestFirstAndKeepsTheLastHundred) {
  struct Case {
    int pushed;
    int changesPerTurn;
    std::size_t kept;
  };
  // With most of the point changed every turn the ring of differences holds only some (0:
  // at least as many as whole points fit in it, and fewer than 100).
  const Case cases[] = {{1, 5, 1}, {100, 5, 100}, {250, 20, 100}, {150, 0, 100}, {200, 1300, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pushed);
    UndoHistory history;
    std::vector<UndoPoint> points;
    for (int n = 1; n <= c.pushed; ++n) {
      points.push_back(PointNumber(n, c.changesPerTurn));
      history.Push(points.back());
    }
    std::size_t kept = c.kept;
    if (kept == 0) {
      kept = history.Size();
      EXPECT_GE(kept, UndoHistory::kChangeCapacity / (sizeof(UndoPoint) / 2));
      EXPECT_LT(kept, UndoHistory::kCapacity);
    }
    ASSERT_EQ(history.Size(), kept);
    for (std::size_t i = 0; i < kept; ++i) {
      const std::optional<UndoPoint> point = history.Pop();
      ASSERT_TRUE(point);
      EXPECT_TRUE(Same(*point, points[points.size() - 1 - i])) << "point " << i;
    }
    EXPECT_FALSE(history.Pop());
  }
}

TEST(UndoHistory, PushAfterPopAndClearStartsFromTheRightPoint) {
  UndoHistory history;
  for (int n = 1; n <= 5; ++n) history.Push(PointNumber(n, 10));
  history.Pop();
  history.Pop();
  history.Push(PointNumber(9, 10));
  EXPECT_TRUE(Same(*history.Pop(), PointNumber(9, 10)));
  EXPECT_TRUE(Same(*history.Pop(), PointNumber(3, 10)));
  history.Clear();
  EXPECT_FALSE(history.Pop());
  history.Push(PointNumber(7, 10));
  history.Push(PointNumber(8, 10));
  EXPECT_TRUE(Same(*history.Pop(), PointNumber(8, 10)));
  EXPECT_TRUE(Same(*history.Pop(), PointNumber(7, 10)));
  EXPECT_FALSE(history.Pop());
}

// The compact form a kept game's file holds gives back the same points, also after the
// ring has wrapped and dropped its oldest.
TEST(UndoHistory, ExportedAndImportedItGivesBackTheSamePoints) {
  for (const int pushed : {0, 1, 7, 250}) {
    SCOPED_TRACE(pushed);
    UndoHistory history;
    for (int n = 1; n <= pushed; ++n) history.Push(PointNumber(n, 20));
    const UndoHistory::Compact compact = history.Export();
    UndoHistory copy;
    copy.Push(PointNumber(999, 3));  // replaced by the import
    copy.Import(compact);
    ASSERT_EQ(copy.Size(), history.Size());
    while (history.Size() > 0) {
      const std::optional<UndoPoint> expected = history.Pop();
      const std::optional<UndoPoint> got = copy.Pop();
      ASSERT_TRUE(got);
      EXPECT_TRUE(Same(*expected, *got));
    }
  }
}

}  // namespace
}  // namespace talework
