/*
 * Checks the store that keeps copies of picture blocks back to back in one array of words.
 * StorePicture copies PictureBuffer to position StoreFill and records where the copy starts;
 * RedrawStoredPicture brings a copy back by its number, counted from 0.
 */
#include "pictures/PictureStore.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

using test::TestEngine;

// Gives each word its own index as value, so a copied word shows where it came from. Word 0 is set
// last, since it holds the length value that decides how much is copied.
void Fill(Engine& engine, int lengthValue) {
  engine.pictures.PictureBuffer.fill(0);
  for (int i = 0; i < kPictureBufferWords; ++i)
    engine.pictures.PictureBuffer[i] = static_cast<std::uint16_t>(i);
  engine.pictures.PictureBuffer[0] = static_cast<std::uint16_t>(lengthValue);
}

TEST(PictureStoreTest, CopiesHalfTheLengthValuePlusTwoWords) {
  TestEngine t;
  Engine& e = t.engine();
  Fill(e, 30);
  StorePicture(e);
  EXPECT_EQ(e.pictures.StoreFill, 17);
  EXPECT_EQ(e.pictures.PictureStoreStart[0], 0);
  Fill(e, 101);
  StorePicture(e);
  EXPECT_EQ(e.pictures.PictureStoreStart[1], 17);
  // The odd length is halved downwards: 101 / 2 + 2 = 52 words, and 17 + 52 = 69. Position 68
  // holds the last word copied and 69 is untouched.
  EXPECT_EQ(e.pictures.StoreFill, 69);
  EXPECT_EQ(e.pictures.PictureStore[17], 101);
  EXPECT_EQ(e.pictures.PictureStore[17 + 51], 51);
  EXPECT_EQ(e.pictures.PictureStore[17 + 52], 0);
}

TEST(PictureStoreTest, RequestsBeyondTheLimitsStoreNothing) {
  TestEngine t;
  Engine& e = t.engine();
  Fill(e, 30);
  // The twelfth request is refused without moving the count or the fill position.
  for (int i = 0; i < 12; ++i) StorePicture(e);
  EXPECT_EQ(e.pictures.StoreCount, 11);
  EXPECT_EQ(e.pictures.StoreFill, 11 * 17);

  EmptyPictureStore(e);
  Fill(e, 10009);  // the largest block: 5006 words, one copy fits
  StorePicture(e);
  StorePicture(e);
  EXPECT_EQ(e.pictures.StoreCount, 1);
  EXPECT_EQ(e.pictures.StoreFill, 5006);
  EXPECT_EQ(e.pictures.PictureStore[5005], 0);  // past the buffer's last word
}

TEST(PictureStoreTest, CopyBackOfAPictureNeverStoredDoesNothing) {
  TestEngine t;
  Engine& e = t.engine();
  Fill(e, 30);
  StorePicture(e);
  e.pictures.LastPictureName = "R001";
  // These are a negative number, the first unused one, one further on and one too large for 16
  // bits.
  for (const long long number : {-1LL, 1LL, 11LL, 40000LL}) {
    RedrawStoredPicture(e, number);
    EXPECT_EQ(e.pictures.LastPictureName, "R001") << number;
  }
  Fill(e, 0);
  RedrawStoredPicture(e, 0);
  EXPECT_EQ(e.pictures.PictureBuffer[0], 30);
  EXPECT_EQ(e.pictures.PictureBuffer[16], 16);
  EXPECT_TRUE(e.pictures.LastPictureName.empty());
}

TEST(PictureStoreTest, DebugLevelWritesTheFillPositionOnTheScreen) {
  TestEngine t;
  t.engine().settings.DebugLevel = 2;
  Fill(t.engine(), 30);
  StorePicture(t.engine());
  EXPECT_EQ(t.console().Grid().RowText(1), " 17");
}

}  // namespace
}  // namespace talework
