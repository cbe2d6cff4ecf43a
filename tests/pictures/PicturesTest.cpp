#include "pictures/Pictures.h"

#include <gtest/gtest.h>

#include "commands/SpecialFunctions.h"
#include "pictures/PictureBytes.h"
#include "pictures/PictureStore.h"
#include "support/DatabaseText.h"
#include "support/TestEngine.h"
#include "text/Printer.h"

namespace talework {
namespace {

using test::Block;
using test::PakFile;
using test::TestEngine;

// Counts the picture files read, over the test's temporary directory.
class CountingFiles : public HostFileSystem {
 public:
  using HostFileSystem::HostFileSystem;
  std::optional<std::string> ReadFile(std::string_view name, std::size_t maxBytes) const override {
    ++reads;
    return HostFileSystem::ReadFile(name, maxBytes);
  }
  mutable int reads = 0;
};

// A picture of one byte `value` at video offset `at`.
std::string OneByte(int at, int value) {
  return PakFile(Block({.start = at, .limit = at + 1, .width = 1}, {0, value}));
}

// Room 1 (picture 7) with two items whose object pictures belong to it, and room 2.
test::DatabaseText TwoRooms() {
  test::DatabaseText d;
  d.rooms = {test::RoomRow{}, test::RoomRow{.picture = 7}, test::RoomRow{.picture = 8}};
  d.items = {test::ItemRow{}, test::ItemRow{.text = "lamp", .location = 1, .attributes = kLightSourceBit},
             test::ItemRow{.text = "key", .location = -1}, test::ItemRow{.text = "box", .location = 1}};
  d.objectPictures = {test::PictureRow{}, test::PictureRow{1, 1, 1}, test::PictureRow{1, 2, 2},
                      test::PictureRow{2, 3, 3}};
  return d;
}

class PicturesTest : public ::testing::Test {
 protected:
  PicturesTest() : files(t.dir().Path()) {
    t.UseFiles(files);
    video = &t.AttachVideo();
    t.SetColumns(40);
    t.Load(TwoRooms().Text());
    t.dir().Write("R007.PAK", OneByte(100, 0x11));
    t.dir().Write("B001.PAK", OneByte(200, 0x22));
    t.dir().Write("B002.PAK", OneByte(300, 0x33));
    t.dir().Write("B003.PAK", OneByte(400, 0x44));
  }
  Engine& e() { return t.engine(); }

  TestEngine t;
  CountingFiles files;
  VideoBuffer* video = nullptr;
};

TEST_F(PicturesTest, RoomPictureAndTheObjectPicturesOfItemsLyingThere) {
  video->Put(5000, 0x99);  // an earlier picture, cleared first
  e().state().SetFlag(kRoomChangedFlag, kTrue);
  DrawRoomPictures(e());
  EXPECT_EQ(video->At(5000), 0);
  EXPECT_EQ(video->At(100), 0x11);
  EXPECT_EQ(video->At(200), 0x22);  // the lamp lies here
  EXPECT_EQ(video->At(300), 0);     // the key is carried
  EXPECT_EQ(video->At(400), 0);     // the box lies here, but its picture belongs to room 2
  EXPECT_EQ(e().state().Flag(kRoomChangedFlag), kFalse);
}

TEST_F(PicturesTest, ACarriedItemIsNotDrawnEvenWhenTheRoomNumberIsThatOfCarrying) {
  // A current room of -1 (set by the rules or a saved game) is the location of carried items.
  e().db().ObjectPictures[2].room = kCarried;  // the key's picture
  e().state().SetVar(kRoomVar, kCarried);
  DrawRoomPictures(e());
  EXPECT_EQ(video->At(300), 0);
}

TEST_F(PicturesTest, ASecondVisitInARowReadsTheRoomFileOnce) {
  e().db().ObjectPictures = {};
  DrawRoomPictures(e());
  DrawRoomPictures(e());
  EXPECT_EQ(files.reads, 1);
  EXPECT_EQ(video->At(100), 0x11);
}

TEST_F(PicturesTest, AFileThatFailedIsNotReadAgainUntilAnotherNameIsAsked) {
  LoadPicture(e(), "R099");
  LoadPicture(e(), "R099");
  EXPECT_EQ(files.reads, 1);
  EXPECT_EQ(e().pictures.PictureBuffer[0], 0);
  LoadPicture(e(), "R007");
  LoadPicture(e(), "R099");
  EXPECT_EQ(files.reads, 3);
}

TEST_F(PicturesTest, DarkRoomIsBlankAndTheFlagCleared) {
  e().state().SetLocation(1, 2);  // the lamp leaves
  e().state().SetFlag(kDarkFlag, kTrue);
  e().state().SetFlag(kRoomChangedFlag, kTrue);
  video->Put(100, 0x99);
  DrawRoomPictures(e());
  EXPECT_EQ(video->At(100), 0);
  EXPECT_EQ(e().state().Flag(kRoomChangedFlag), kFalse);
}

TEST_F(PicturesTest, EightyColumnsChangeNothing) {
  t.SetColumns(80);
  e().state().SetFlag(kRoomChangedFlag, kTrue);
  DrawRoomPictures(e());
  EXPECT_EQ(files.reads, 0);
  EXPECT_EQ(video->At(100), 0);
  EXPECT_EQ(e().state().Flag(kRoomChangedFlag), kTrue);
}

TEST_F(PicturesTest, AMissingRoomPictureLeavesTheAreaAsItWas) {
  e().state().SetVar(kRoomVar, 2);  // picture 8 has no file
  e().state().SetLocation(3, 2);
  video->Put(5000, 0x99);
  DrawRoomPictures(e());
  EXPECT_EQ(video->At(5000), 0x99);
  EXPECT_EQ(video->At(400), 0x44);  // the box's picture is drawn all the same
}

TEST_F(PicturesTest, PicturesOffReadNothingAndDrawNothing) {
  e().state().SetFlag(kPicturesFlag, kFalse);
  DrawRoomPictures(e());
  EXPECT_EQ(files.reads, 0);
  EXPECT_EQ(video->At(100), 0);
}

TEST_F(PicturesTest, BadFilesLeaveTheBufferEmpty) {
  const auto good = Block({.start = 0, .limit = 1, .width = 1}, {0, 0x55});
  std::string shortFile = PakFile(good);
  shortFile.pop_back();
  const std::vector<uint8_t> huge(10003, 0);
  const std::pair<const char*, std::string> cases[] = {
      {"wrong marker", PakFile(good, 252)},
      {"shorter than its header says", shortFile},
      {"larger than the buffer", PakFile(huge)},
      {"only a header", std::string("\xFD\0\0\0\0", 5)},
  };
  for (const auto& [what, bytes] : cases) {
    t.dir().Write("S001.PAK", PakFile(Block({.width = 1}, {0, 1})));
    LoadPicture(e(), "S001");
    ASSERT_NE(e().pictures.PictureBuffer[0], 0);
    t.dir().Write("S002.PAK", bytes);
    LoadPicture(e(), "S002");
    EXPECT_EQ(e().pictures.PictureBuffer[0], 0) << what;
  }
}

TEST_F(PicturesTest, ItemNoticesRaiseTheFlagOnlyForPicturesOfThisRoom) {
  NotePictureChange(e(), 3);  // the box's picture is in room 2
  EXPECT_EQ(e().state().Flag(kRoomChangedFlag), kFalse);
  NotePictureChange(e(), 2);
  EXPECT_EQ(e().state().Flag(kRoomChangedFlag), kTrue);
}

TEST(PictureNameTest, LastThreeDigitsOfNumberPlus1000) {
  EXPECT_EQ(PictureName('R', 7), "R007");
  EXPECT_EQ(PictureName('B', 5), "B005");
  EXPECT_EQ(PictureName('S', 1234), "S234");
  EXPECT_EQ(PictureName('S', 0), "S000");
}

TEST_F(PicturesTest, SpecialPictureShowsAndWaits) {
  t.dir().Write("S003.PAK", OneByte(500, 0x66));
  ShowSpecialPicture(e(), 3);
  EXPECT_EQ(video->At(500), 0x66);
  EXPECT_EQ(e().state().Flag(kRoomChangedFlag), kTrue);
  EXPECT_EQ(t.console().Grid().RowText(1), "<Hit any key>");
}

TEST_F(PicturesTest, SpecialSubFunctionsLoadFromTheVariableTheOperandNames) {
  const auto runSpecial = [this](std::string_view name, Int16 operand) {
    FindSpecialFunction(SpecialValue(name))->handler(e(), operand);
  };
  t.dir().Write("S004.PAK", OneByte(600, 0x77));
  e().state().SetVar(10, 7);
  e().state().SetVar(11, 4);
  runSpecial("DrawRoom", 10);  // room picture V(10) = 7
  EXPECT_EQ(video->At(100), 0x11);
  runSpecial("DrawObject", 10);  // object picture 7: no file, nothing drawn
  EXPECT_EQ(e().pictures.PictureBuffer[0], 0);
  runSpecial("DrawSpecialNumber", 4);  // special picture 4 itself
  EXPECT_EQ(video->At(600), 0x77);

  // Store room picture 7 and special picture V(11) = 4, then draw them back.
  runSpecial("StoreRoom", 10);
  runSpecial("StoreSpecial", 11);
  EXPECT_EQ(e().pictures.StoreCount, 2);
  video->Clear();
  e().state().SetVar(12, 0);
  runSpecial("DrawStored", 12);
  EXPECT_EQ(video->At(100), 0x11);
  EXPECT_TRUE(e().pictures.LastPictureName.empty());
  runSpecial("EmptyStore", 0);  // empty the store: nothing to draw back
  video->Clear();
  runSpecial("DrawStored", 12);
  EXPECT_EQ(video->At(100), 0);
}

TEST_F(PicturesTest, TextIsPaintedIntoTheWindowRowsAndAClearBlanksEverything) {
  DrawRoomPictures(e());
  t.console().SetCursor(kTextWindowTop, 1);
  PrintWrapped(e(), "I");
  // Row 21 is scan lines 160 to 167; the letter I has a bar in its first row.
  int lit = 0;
  for (int y = 160; y < 168; ++y) {
    for (int x = 0; x < 8; ++x) lit += video->Pixel(x, y) == 3 ? 1 : 0;
  }
  EXPECT_GT(lit, 5);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(video->Pixel(x, 159), 0);
  // Scan lines 0 to 159 are the first 6400 bytes of each bank.
  video->Put(8192 + 6399, 0x99);
  const auto oddWindowText = [this] {
    int bytes = 0;
    for (int offset = 8192 + 6400; offset < 8192 + 6400 + 4 * 80; ++offset) bytes += video->At(offset) != 0;
    return bytes;
  };
  const int oddBefore = oddWindowText();
  ClearPictureArea(e());
  EXPECT_EQ(video->At(100), 0);
  EXPECT_EQ(video->At(8192 + 6399), 0);
  EXPECT_GT(video->At(80 * 80), 0);  // the text window keeps its text
  EXPECT_GT(oddBefore, 0);
  EXPECT_EQ(oddWindowText(), oddBefore);
  t.console().ClearScreen();
  for (int i = 0; i < VideoBuffer::kBytes; ++i) ASSERT_EQ(video->At(i), 0) << i;
}

}  // namespace
}  // namespace talework
