#pragma once
// What the command parser keeps from one typed line to the next: the parsed command, which
// the rules answer and AGAIN repeats, and the noun IT refers to. The typed line itself and
// its word table are passed between the parser and the turn loop (parser/TypedLine.h).

#include <array>

#include "world/World.h"

namespace talework {

constexpr int kWithlistSize = 10;

// The parsed command. Word numbers index the vocabulary table of the word's class; 0 is
// absent. The with-list size lives in variable kWithSizeVar, where the rules can see it.
struct ParsedCommand {
  Int16 Verb = 0;
  Int16 Noun = 0;
  Int16 Prep = 0;
  Int16 Partp = 0;
  Int16 Noun2 = 0;
  Int16 Adverb = 0;
  std::array<Int16, kWithlistSize + 1> Withlist{};  // entries 1 to 10; entry 0 stays empty
};

struct ParserState {
  ParsedCommand command;
  Int16 PronounNoun = 0;
};

}  // namespace talework
