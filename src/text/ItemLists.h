#pragma once
// Naming items in English: the article rule, and the item list that prints every item at
// one location as a sentence ("a lamp, an old key, and water.").

#include <string>
#include <string_view>

#include "world/World.h"

namespace talework {

struct Engine;

// An item text with its article: "an " before a vowel (either case), "a " before anything
// else. A text that begins with a space takes no article and loses the space, which is how
// a database marks texts such as " water".
std::string AddArticle(std::string_view text);

// Prints the header and then every item at `location` (a room, or -1 for carried) in item
// order, with articles, commas, " and" before the last item and a period, which takes back
// the comma and space of the last piece. Prints nothing, not even the header, when no item
// is there. Does not end the line. Returns the number of items listed.
int ListItems(Engine& engine, Int16 location, std::string_view header);

}  // namespace talework
