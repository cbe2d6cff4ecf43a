#pragma once
// What the command parser keeps: the typed line, the word table cut from it, and the parsed
// command, which survives between lines so that pronouns and AGAIN can refer back to it.

#include <array>
#include <string>

#include "world/World.h"

namespace talework {

constexpr int kMaxWords = 40;  // the last word position: a line holds at most 41 words
constexpr int kWithlistSize = 10;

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

// What the parser tells the turn loop about the line it has read: whether it understood
// it, where a further command of the line begins, and whether the printer echoes the text.
struct TurnState {
  bool NotUnderstood = false;
  int NextCommandStart = 0;
  bool PrinterEcho = false;
};

struct ParserState {
  std::string InputLine;
  std::array<WordEntry, kMaxWords + 1> WordTable{};
  Int16 LastWord = -1;
  ParsedCommand command;
  Int16 PronounNoun = 0;
};

}  // namespace talework
