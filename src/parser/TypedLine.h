#pragma once
// A typed line as the parser hands it on: the line and its word table, which the tokeniser
// fills and the sentence analysis reads (and, where a noun begins the next command, shifts),
// and which the turn loop keeps while the line holds commands still to be played.

#include <array>
#include <string>

#include "world/World.h"

namespace talework {

constexpr int kMaxWords = 40;  // the last word position: a line holds at most 41 words

// Word classes.
constexpr Int16 kClassUnknown = 0;
constexpr Int16 kClassVerb = 1;
constexpr Int16 kClassNoun = 2;
constexpr Int16 kClassPrep = 3;
constexpr Int16 kClassAdverb = 5;
constexpr Int16 kClassPronoun = 6;
constexpr Int16 kClassAgain = 7;

// One column of the word table.
struct WordEntry {
  Int16 WordClass = 0;
  Int16 WordIndex = 0;
  Int16 WordStart = 0;  // position of the first character in InputLine, from 1
  Int16 WordLength = 0;
};

struct TypedLine {
  std::string InputLine;  // upper-cased, and normalised once tokenised
  std::array<WordEntry, kMaxWords + 1> WordTable{};
  Int16 LastWord = -1;
};

}  // namespace talework
