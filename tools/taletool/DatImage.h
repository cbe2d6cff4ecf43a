#pragma once
// A database file as the tools see it: the image of every value of the file
// (world/DatabaseImage.h) with no capacity limits. The engine's loader refuses a database
// whose highest indices exceed its tables; the tools read such a file anyway, so that
// `check` can name the fault and `decompile` can show it.

#include <string>
#include <string_view>

#include "world/DatabaseImage.h"

namespace talework::tool {

using DatImage = DatabaseImage;
using ItemEntry = DatabaseItem;
using PictureEntry = ObjectPicture;
using RoomEntry = DatabaseRoom;

// Reads every value of a database file, whatever its highest indices (each table is
// still at most 32768 rows, the reach of a 16-bit index). Throws DatabaseError on a
// malformed value, a negative highest index or a file that ends early.
inline DatImage ReadDatImage(std::string_view fileName, std::string_view bytes) {
  return ReadDatabaseImage(fileName, bytes, DatabaseLimits::File);
}

// The file's text as the engine's loader reads it (see WriteDatabaseImage).
inline std::string WriteDatImage(const DatImage& image) {
  return WriteDatabaseImage(image);
}

// The message code that names message `number`: the number itself below 52, else the
// number + 76. Message codes 52 to 127 are command codes and name no message.
int MessageCode(int number);
// The message a code names, or -1 for a command code or a negative code.
int MessageNumber(int code);

}  // namespace talework::tool
