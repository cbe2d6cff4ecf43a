/*
 * Checks how an item name gets its article and how the items at one location are joined into a
 * sentence, on the console and in the printer copy. The list tests load the same three items into
 * a fresh engine and vary how many are carried.
 */
#include "text/ItemLists.h"

#include <gtest/gtest.h>

#include "support/DatabaseText.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

using test::DatabaseText;
using test::ItemRow;
using test::TestEngine;

TEST(ItemListsTest, AddArticle) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The first character decides: a vowel of either case gives "an", while y, a digit or an empty
  // name gives "a". A leading space means no article, and is itself dropped.
  const Case cases[] = {
      {"lamp", "a lamp"},
      {"old key", "an old key"},
      {"apple", "an apple"},
      {"Umbrella", "an Umbrella"},
      {"yew bow", "a yew bow"},
      {"hat", "a hat"},
      {"3 coins", "a 3 coins"},
      {" water", "water"},
      {"  two", " two"},  // one space is taken
      {"", "a "},
  };
  for (const Case& c : cases) EXPECT_EQ(AddArticle(c.text), c.expected) << '"' << c.text << '"';
}

// Items lamp, old key and water (no article) in this order; the first `carried` of them are
// carried, the rest lie in room 2.
void LoadItems(TestEngine& t, int carried) {
  t.SetColumns(80);
  DatabaseText database;
  database.items = {ItemRow{"lamp", 2}, ItemRow{"old key", 2}, ItemRow{" water", 2}};
  t.Load(database.Text());
  // Items count from 0 in row order, so `carried` = 2 takes the lamp and the old key and leaves
  // the water in room 2.
  for (int item = 0; item < carried; ++item) t->state().SetLocation(item, kCarried);
}

TEST(ItemListsTest, ListsWithCommasAndAndAndAPeriod) {
  struct Case {
    int carried;
    const char* output;
  };
  const Case cases[] = {
      {1, "I'm carrying a lamp.\n"},
      {2, "I'm carrying a lamp, and an old key.\n"},
      {3, "I'm carrying a lamp, an old key, and water.\n"},
  };
  for (const Case& c : cases) {
    TestEngine t;
    LoadItems(t, c.carried);
    EXPECT_EQ(ListItems(t.engine(), kCarried, "I'm carrying"), c.carried);
    // The line is not ended: the cursor stays after the period and its space.
    EXPECT_EQ(t.console().CursorRow(), 1);
    EXPECT_EQ(t.Output(), c.output) << c.carried;
  }
}

TEST(ItemListsTest, NoItemPrintsNothingNotEvenTheHeader) {
  TestEngine t;
  LoadItems(t, 0);
  EXPECT_EQ(ListItems(t.engine(), kCarried, "I'm carrying"), 0);
  EXPECT_EQ(t.console().CursorColumn(), 1);
  EXPECT_EQ(t.Output(), "");
}

TEST(ItemListsTest, ARoomListLeavesCarriedItemsOut) {
  TestEngine t;
  LoadItems(t, 1);
  EXPECT_EQ(ListItems(t.engine(), 2, "Here:"), 2);
  EXPECT_EQ(t.Output(), "Here: an old key, and water.\n");
}

TEST(ItemListsTest, ThePrinterCopyCannotStepBack) {
  TestEngine t;
  LoadItems(t, 2);
  t->game.PrinterEcho = true;
  ListItems(t.engine(), kCarried, "I'm carrying");
  // Paper keeps the comma and space written after each item, so the period lands behind them; the
  // console shows the same list ending in "an old key."
  EXPECT_EQ(t.printer().text, "I'm carrying a lamp, and an old key, . ");
}

}  // namespace
}  // namespace talework
