#pragma once
// A database file as values: every value of the file, in the file's own tables, each table
// as long as the header's highest index says. The file is a header of 19 values and then
// eleven tables in a fixed order (DatabaseLayout.h); there are no markers, names or
// checksums, so the header's highest indices alone say where each table ends.
//
// The engine's loader reads an image within the engine's limits and takes it into the
// world; the tools read any file the format can hold, so that `check` can name a fault and
// `decompile` show it, and write the files they compile. The three header values the
// engine ignores are kept, so that nothing of a file is lost in a round trip.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "world/ValueReader.h"
#include "world/World.h"

namespace talework {

struct DatabaseItem {
  std::string text;
  Int16 location = 0;
  Int16 noun = 0;
  Int16 attributes = 0;
  bool operator==(const DatabaseItem&) const = default;
};

// Fields 0 to 5 are the exits north to down, 6 the text code, 7 the picture number.
using DatabaseRoom = std::array<Int16, kRoomFields>;

struct DatabaseImage {
  std::string AdventureTitle;
  Int16 MaxCarry = 0;
  Int16 StartRoom = 0;
  Int16 TreasureRoom = 0;
  Int16 DatabaseVersion = 0;
  std::array<Int16, 3> Unused{};  // header values 14, 15 and 17

  std::vector<Int16> ActionTable;
  std::vector<std::string> VerbWords;
  std::vector<std::string> NounWords;
  std::vector<DatabaseRoom> Rooms;
  std::vector<std::string> Messages;
  std::vector<DatabaseItem> Items;
  std::vector<std::string> AdverbWords;
  std::vector<std::string> PrepWords;
  std::vector<std::string> Substitutions;
  std::vector<ObjectPicture> ObjectPictures;
  std::vector<Int16> SpareNumbers;

  bool operator==(const DatabaseImage&) const = default;
};

// The highest index of a table as the header gives it: its size less one.
inline int Last(const auto& table) {
  return static_cast<int>(table.size()) - 1;
}

// The header's values of an image: its title, settings and the tables' highest indices.
DatabaseHeader HeaderOf(const DatabaseImage& image);

// What a reader demands of a file beyond its syntax.
enum class DatabaseLimits {
  // What the engine can use: every highest index within the engine's table, every action
  // table value a byte (0 to 255).
  Engine,
  // Only what the format needs: a highest index is not negative (each table is still at
  // most 32768 rows, the reach of a 16-bit index).
  File,
};

// Called once the 19 header values are read, before the tables: the game start shows the
// version line there, so it is on the screen even when a table turns out to be malformed.
using HeaderRead = std::function<void(const DatabaseHeader& header)>;

// Reads every value of the database `bytes` (read from `fileName`). Throws DatabaseError,
// naming the line and the value, on a malformed value, a value beyond `limits` or a file
// that ends early.
DatabaseImage ReadDatabaseImage(std::string_view fileName, std::string_view bytes, DatabaseLimits limits,
                                const HeaderRead& headerRead = {});

// The file's text as the engine's loader reads it: CR LF line ends, one header value or one
// table row a line, every text quoted but those that hold a double quote, which are written
// bare. The image's texts must hold no CR, LF or end-of-file byte, and a text with a double
// quote no comma and no blank at either end (the format cannot store them otherwise); the
// compiler refuses such texts.
std::string WriteDatabaseImage(const DatabaseImage& image);

}  // namespace talework
