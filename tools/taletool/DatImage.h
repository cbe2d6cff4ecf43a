#pragma once
// A database file as the tools see it: every value of the file, in the file's own tables,
// with no capacity limits. The engine's loader refuses a database whose highest indices
// exceed its tables; the tools read such a file anyway, so that `check` can name the fault
// and `decompile` can show it. The three header values the engine ignores are kept too,
// so that nothing of the file is lost in a round trip.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "world/World.h"

namespace talework::tool {

struct ItemEntry {
  std::string text;
  Int16 location = 0;
  Int16 noun = 0;
  Int16 attributes = 0;
  bool operator==(const ItemEntry&) const = default;
};

struct PictureEntry {
  Int16 room = 0;
  Int16 item = 0;
  Int16 picture = 0;
  bool operator==(const PictureEntry&) const = default;
};

// Fields 0 to 5 are the exits north to down, 6 the text code, 7 the picture number.
using RoomEntry = std::array<Int16, kRoomFields>;

struct DatImage {
  std::string AdventureTitle;
  Int16 MaxCarry = 0;
  Int16 StartRoom = 0;
  Int16 TreasureRoom = 0;
  Int16 DatabaseVersion = 0;
  std::array<Int16, 3> Unused{};  // header values 14, 15 and 17

  std::vector<Int16> ActionTable;
  std::vector<std::string> VerbWords;
  std::vector<std::string> NounWords;
  std::vector<RoomEntry> Rooms;
  std::vector<std::string> Messages;
  std::vector<ItemEntry> Items;
  std::vector<std::string> AdverbWords;
  std::vector<std::string> PrepWords;
  std::vector<std::string> Substitutions;
  std::vector<PictureEntry> ObjectPictures;
  std::vector<Int16> SpareNumbers;

  bool operator==(const DatImage&) const = default;
};

// The highest index of a table as the header gives it: its size less one.
inline int Last(const auto& table) {
  return static_cast<int>(table.size()) - 1;
}

// Reads every value of a database file, whatever its highest indices (each table is
// still at most 32768 rows, the reach of a 16-bit index). Throws DatabaseError on a
// malformed value, a negative highest index or a file that ends early.
DatImage ReadDatImage(std::string_view fileName, std::string_view bytes);

// The file's text as the engine's loader reads it: CR LF line ends, every text quoted but
// those that hold a double quote, which are written bare, one value or one row per line.
// The image's texts must hold no CR, LF or end-of-file byte, and a text with a double quote
// no comma and no blank at either end (the format cannot store them otherwise); the
// compiler refuses such texts.
std::string WriteDatImage(const DatImage& image);

// The message code that names message `number`: the number itself below 52, else the
// number + 76. Message codes 52 to 127 are command codes and name no message.
int MessageCode(int number);
// The message a code names, or -1 for a command code or a negative code.
int MessageNumber(int code);

}  // namespace talework::tool
