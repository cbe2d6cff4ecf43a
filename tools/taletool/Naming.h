#pragma once
// The names the decompiler gives to what a database holds: words by their first synonym,
// rooms by their texts, items by their nouns or texts, each unique within its space.

#include <array>
#include <string>
#include <vector>

#include "taletool/DatImage.h"
#include "taletool/Program.h"

namespace talework::tool {

struct DecompileNames {
  // names[space][number]; an empty name means the entry has none.
  std::array<std::vector<std::string>, kSpaceCount> names;

  const std::string& Of(Space space, long number) const;
};

DecompileNames NameEverything(const DatImage& image);

// The first synonym of a vocabulary entry: the text between its first and second commas.
std::string FirstSynonym(std::string_view entry);

}  // namespace talework::tool
