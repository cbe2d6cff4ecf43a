#pragma once
// A small adventure vocabulary for the parser's tests and a stand-in for the turn loop's
// parsing steps: it prompts, reads each scripted line, tokenises it and analyses every
// command of the line, moving the words down between chained commands as the loop does.

#include <string>
#include <vector>

#include "parser/TypedLine.h"
#include "support/DatabaseText.h"
#include "support/TestEngine.h"

namespace talework::test {

// Verbs TAKE, DROP, OPEN, PUT, LOOK, UNLOCK (marked "*"), AGAIN, LIGHT, BRIGHT; nouns LAMP,
// KEY, SWORD, BOX, IN, LIGHT, BRIGHT and the coins, which share the generic name COIN;
// prepositions IN (1), WITH (2), USING (3); adverbs QUICKLY, SLOWLY, LIGHT. The coins are
// items 1 to 3, nowhere until a test places them; the player is in room 1.
DatabaseText ParserVocabulary();

// A text-mode engine (80 columns) with the vocabulary loaded and `input` to be typed.
struct ParserFixture {
  explicit ParserFixture(const std::string& input = "", const DatabaseText& vocabulary = ParserVocabulary());
  TestEngine t;
};

// The parsed command in words: "TAKE LAMP Prep=IN Partp=WITH Noun2=KEY Adverb=QUICKLY
// With=KEY,LAMP", leaving out the empty fields.
std::string Describe(Engine& engine);

// What ParseLine made of a line: its words, whether it was understood (taken by the
// tokeniser and then by the analysis of its first command) and where its next command
// begins.
struct ParsedLine {
  TypedLine typed;
  bool understood = false;
  int nextCommandStart = 0;
};

// Tokenises `line` (upper-cased first) and, when the tokeniser accepts it, analyses its
// first command. The interpreter's own lines are taken first, as the turn loop does, and
// count as not understood. No prompt and no echo.
ParsedLine ParseLine(Engine& engine, std::string line);

// Plays the typed lines as the turn loop parses them, until the input ends: for every
// line accepted by the tokeniser, one entry per analysed command (Describe, with
// " rejected" after a line the analysis rejected); "dropped" for a line the tokeniser
// dropped. Prints the prompt, the replies and "Try again please." as the loop does.
std::vector<std::string> Play(Engine& engine);

}  // namespace talework::test
