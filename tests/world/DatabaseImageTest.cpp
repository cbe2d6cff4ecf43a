/*
 * Checks that a database file's text and its in-memory image convert into each other exactly, and
 * that the two limit settings refuse different content. A handwritten text and a hand-built image
 * describe the same database, so reading and writing are each compared with a fixed answer. The
 * refusal cases alter that image, write it out and read the text back under both limits.
 */
#include "world/DatabaseImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace talework {
namespace {

// Every header value and every table different, written out by hand in the file's order:
// the reader and the writer share one walk of the layout, so only a file made without it
// shows that the walk has the order right.
const std::string kFile =
    "\"TITLE\"\r\n1\r\n2\r\n0\r\n1\r\n0\r\n7\r\n8\r\n0\r\n10\r\n110\r\n0\r\n0\r\n14\r\n15\r\n0\r\n17\r\n"
    "0\r\n1\r\n"
    "21\r\n22\r\n23\r\n"
    "\",V0,\"\r\n\",V1,\"\r\n"
    "\",N0,\"\r\n"
    "1,2,3,4,5,6,128,9\r\n"
    "\"M0\"\r\n"
    "\"I0\",-1,0,2\r\n\"I1\",3,0,0\r\n"
    "\",A0,\"\r\n"
    "\",P0,\"\r\n"
    "\",S0,=T,\"\r\n"
    "4,5,6\r\n"
    "31\r\n32\r\n";

// Carries no counts: the header's highest indexes follow from the table sizes, so three action
// values give 2 and a one-row table gives 0. Any change here needs the matching change in kFile.
DatabaseImage FileImage() {
  DatabaseImage image;
  image.AdventureTitle = "TITLE";
  image.MaxCarry = 7;
  image.StartRoom = 8;
  image.TreasureRoom = 10;
  image.DatabaseVersion = 110;
  image.Unused = {14, 15, 17};
  image.ActionTable = {21, 22, 23};
  image.VerbWords = {",V0,", ",V1,"};
  image.NounWords = {",N0,"};
  image.Rooms = {DatabaseRoom{1, 2, 3, 4, 5, 6, 128, 9}};
  image.Messages = {"M0"};
  image.Items = {DatabaseItem{"I0", -1, 0, 2}, DatabaseItem{"I1", 3, 0, 0}};
  image.AdverbWords = {",A0,"};
  image.PrepWords = {",P0,"};
  image.Substitutions = {",S0,=T,"};
  image.ObjectPictures = {ObjectPicture{4, 5, 6}};
  image.SpareNumbers = {31, 32};
  return image;
}

TEST(DatabaseImageTest, ReadsAndWritesTheValuesInTheFileOrder) {
  EXPECT_TRUE(ReadDatabaseImage("ADV01.DAT", kFile, DatabaseLimits::File) == FileImage());
  // Compares the exact text, so quoting, CRLF line ends and number formatting count too.
  EXPECT_EQ(WriteDatabaseImage(FileImage()), kFile);

  // The image has no field for the highest indexes, so the callback copies the header out for the
  // checks below.
  DatabaseHeader header;
  ReadDatabaseImage("ADV01.DAT", kFile, DatabaseLimits::Engine,
                    [&header](const DatabaseHeader& read) { header = read; });
  EXPECT_EQ(header.LastItem, 1);
  EXPECT_EQ(header.LastActionIndex, 2);
  EXPECT_EQ(header.LastVerb, 1);
  EXPECT_EQ(header.LastSpareNumber, 1);
  EXPECT_EQ(header.DatabaseVersion, 110);
}

TEST(DatabaseImageTest, OnlyTheEngineLimitsRefuseWhatTheEngineCannotHold) {
  struct Case {
    std::string name;
    std::function<void(DatabaseImage&)> change;
    std::string engineError;  // empty: read
    std::string fileError;
  };
  const Case cases[] = {
      {"more items than the engine holds", [](DatabaseImage& image) { image.Items.resize(kMaxItem + 2); },
       "ADV01.DAT line 2: header value 2 (LastItem): 129 is beyond the table, which holds rows 0 to 128", ""},
      {"an action value beyond a byte", [](DatabaseImage& image) { image.ActionTable[0] = 256; },
       "ADV01.DAT line 20: the action table, row 0: the value 256 is outside 0 to 255", ""},
      {"a negative highest index", [](DatabaseImage& image) { image.SpareNumbers.clear(); },
       "ADV01.DAT line 19: header value 19 (LastSpareNumber): -1 is beyond the table, which holds rows 0 to "
       "100",
       "ADV01.DAT line 19: header value 19 (LastSpareNumber): a highest index cannot be negative"},
  };
  for (const Case& c : cases) {
    DatabaseImage image = FileImage();
    c.change(image);
    // Stays outside the try block: the writer must accept even these images, as only reading may
    // refuse them.
    const std::string text = WriteDatabaseImage(image);
    for (const auto& [limits, expected] :
         {std::pair{DatabaseLimits::Engine, c.engineError}, std::pair{DatabaseLimits::File, c.fileError}}) {
      try {
        const DatabaseImage read = ReadDatabaseImage("ADV01.DAT", text, limits);
        // Reached only when nothing was thrown, so a case that expects an error fails here.
        EXPECT_EQ(expected, "") << c.name << ": no error";
        EXPECT_TRUE(read == image) << c.name;
      } catch (const DatabaseError& error) {
        EXPECT_EQ(error.what(), expected) << c.name;
      }
    }
  }
}

}  // namespace
}  // namespace talework
