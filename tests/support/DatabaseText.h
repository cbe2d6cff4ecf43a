#pragma once
// Builds the text of a small database for a test, so fixtures are readable: give the
// tables as lists, and the header's highest indices follow from their sizes. The text is
// written as taletool writes a database (world/DatabaseImage.h).

#include <string>
#include <vector>

namespace talework::test {

struct ItemRow {
  std::string text;
  int location = 0;
  int noun = 0;
  int attributes = 0;
};

struct RoomRow {
  int exits[6] = {0, 0, 0, 0, 0, 0};
  int textCode = 0;
  int picture = 0;
};

struct PictureRow {
  int room = 0;
  int item = 0;
  int picture = 0;
};

struct DatabaseText {
  std::string title = "TEST";
  int maxCarry = 5;
  int startRoom = 1;
  int treasureRoom = 0;
  int version = 100;
  std::vector<int> actions = {0};
  std::vector<std::string> verbs = {","};
  std::vector<std::string> nouns = {","};
  std::vector<RoomRow> rooms = {RoomRow{}};
  std::vector<std::string> messages = {""};
  std::vector<ItemRow> items = {ItemRow{}};
  std::vector<std::string> adverbs = {","};
  std::vector<std::string> preps = {","};
  std::vector<std::string> substitutions = {","};
  std::vector<PictureRow> objectPictures = {PictureRow{}};
  std::vector<int> spares = {0};

  // The file's text: CR LF line ends, one header value or table row a line, every text
  // quoted (but one with a double quote in it, written bare). Throws std::out_of_range for
  // a value beyond 16 bits.
  std::string Text() const;
};

}  // namespace talework::test
