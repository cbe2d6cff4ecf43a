#pragma once
// The command parser. A typed line goes through two stages: Tokenise answers the special
// lines, normalises the text (punctuation, the adventure's substitutions) and fills the word
// table with each word's class and vocabulary number; AnalyseSentence then gives the words
// their roles in the parsed command. The typed line and its words are passed from one to the
// other (TypedLine); the parsed command is kept in engine.parser, where the rules read it and
// the next line's AGAIN and IT refer back to it.

#include <string>
#include <string_view>

#include "parser/TypedLine.h"
#include "world/World.h"

namespace talework {

struct Engine;

// A word's class (kClassVerb, kClassNoun, ...) and its entry number in that class's table.
struct WordClassification {
  Int16 wordClass = 0;
  Int16 index = 0;
};

// Upper-cases a to z in place and leaves every other byte as it is.
void Uppercase(std::string& text);

// A typed line tokenised, and whether the sentence analysis is to see it.
struct TokenisedLine {
  TypedLine typed;
  bool accepted = false;
};

// Tokenises the upper-cased typed `line`: refuses the comment lines ("#...") and the lines
// holding "?" (the line kept as typed, no words), otherwise normalises the line and cuts it
// into the word table (WordTable, LastWord). Replies to too many words and to WITH/USE/USING
// typed first, refusing the line.
TokenisedLine Tokenise(Engine& engine, std::string line);

// The canonical form of a typed line: a space at each end, every 'S removed, punctuation
// blanked and the adventure's substitutions applied.
std::string NormaliseInput(Engine& engine, std::string_view typed);

// The class and vocabulary number of one word. The first word of a command is looked up
// only as a verb or a repetition word; a later word as pronoun, preposition, adverb, noun,
// verb and repetition word, the first table holding it deciding.
WordClassification ClassifyWord(Engine& engine, std::string_view word, bool firstWord);

// The noun number `word` names: the lowest noun entry holding it exactly, else the item
// the player means by a generic name (which may ask). 0 when it names no noun.
Int16 FindNoun(Engine& engine, std::string_view word);

// The form in which a vocabulary entry is printed: its text between the first and the
// second comma (LAMP for ,LAMP,LANTERN,).
std::string_view FirstSynonym(std::string_view entry);

// Settles which item's noun a generic name means: the one at hand when exactly one is,
// otherwise by asking the player about each candidate in turn. 0 when none is chosen.
// The end of the input in a question ends the program (InputEnded passes through).
Int16 ResolveGenericNoun(Engine& engine, std::string_view word);

// What the sentence analysis made of the first command of a word table: whether it
// understood it, and where a further command of the line begins (0: none).
struct AnalysedSentence {
  bool understood = true;
  int NextCommandStart = 0;
};

// Gives the words of `typed` their roles in engine.parser.command (Withsz in variable
// kWithSizeVar) and replies to what it cannot place. A noun with no free role ends the
// command and begins the next, which repeats the verb: the words before it move up one
// place in `typed` for that.
AnalysedSentence AnalyseSentence(Engine& engine, TypedLine& typed);

// Drops the commands still pending from the typed line, the next of which begins at
// `nextCommandStart` (0: none), telling the player so; leaves `nextCommandStart` 0.
void DiscardRest(Engine& engine, int& nextCommandStart);

// True when `entry` holds "," + word + "," anywhere: how every vocabulary list is searched.
bool EntryContains(std::string_view entry, std::string_view word);

}  // namespace talework
