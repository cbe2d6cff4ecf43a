#pragma once
// The decompiler: a database image as adventure source that compiles back to the same
// values. Rooms, items and words get names made from their texts; flags and variables
// with a role in the engine get the engine's names; messages are shown by number with
// their text as a comment. A rule whose integers do not decode is written as `bytes`.

#include <string>
#include <string_view>

#include "taletool/DatImage.h"

namespace talework::tool {

// The whole source; `fileName` names the database in the opening comment.
std::string Decompile(const DatImage& image, std::string_view fileName);

}  // namespace talework::tool
