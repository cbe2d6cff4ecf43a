#pragma once
// Completion of a word being typed, from the game's vocabulary: what a key front-end's Tab
// offers. The parser matches whole words only, so a player who knows the start of a word
// is spared guessing its end.

#include <string>
#include <string_view>
#include <vector>

#include "world/World.h"

namespace talework {

// The words of the vocabulary that begin with the word before the caret, given the line's
// text up to the caret (any case). The first word of a line is a verb; a later one a noun,
// a preposition or an adverb, as the parser looks them up. Every synonym of an entry is a
// word; the marks "#" (a generic name) and "*" are not part of one. The words come in
// upper case, sorted, each once; an empty word before the caret offers the whole class.
std::vector<std::string> CompletionChoices(const Database& db, std::string_view beforeCaret);

}  // namespace talework
