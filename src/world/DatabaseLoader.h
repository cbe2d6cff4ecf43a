#pragma once
// Loading an adventure database into the world: the file is read whole into an image
// (DatabaseImage.h) within the engine's limits, and only then taken into the tables.

#include <cstddef>
#include <string>
#include <string_view>

#include "world/DatabaseImage.h"
#include "world/ValueReader.h"
#include "world/World.h"

namespace talework {

// The largest database read: a database at the tables' capacity is far smaller.
inline constexpr std::size_t kMaxDatabaseBytes = std::size_t{4} * 1024 * 1024;

// Parses the whole database `bytes` (read from `fileName`) into `world`: the database part
// and the starting item locations, attributes and room table. Throws DatabaseError and
// leaves `world` unchanged when the file is malformed.
void ParseDatabase(std::string_view fileName, std::string_view bytes, World& world,
                   const HeaderRead& headerRead = {});

// The version line's number: the version divided by 100 in its shortest form, with a
// blank before it (a minus sign for a negative version) and one after it.
std::string VersionNumberText(Int16 version);

}  // namespace talework
