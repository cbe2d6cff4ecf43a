/*
 * Drives the tokeniser and the sentence analysis for the parser tests, over a small fixed
 * vocabulary. ParseLine takes one line as far as its first command, while Play reads scripted
 * lines until the input ends and analyses each command of a line in turn. The analysis leaves its
 * result in the engine's parser.command, so Describe has to be called before the next analysis
 * replaces it.
 */
#include "parser/ParserFixture.h"

#include <utility>

#include "app/InterpreterLines.h"
#include "engine/Engine.h"
#include "parser/Parser.h"
#include "text/Printer.h"

namespace talework::test {

// A word's position in its table is its index, and the tests name these numbers, so a new word
// belongs at the end of its table. Entry 0 is a placeholder, since index 0 stands for no word.
DatabaseText ParserVocabulary() {
  DatabaseText d;
  d.verbs = {",",      ",TAKE,GET,", ",DROP,",  ",OPEN,",  ",PUT,",
             ",LOOK,", ",UNLOCK,*,", ",AGAIN,", ",LIGHT,", ",BRIGHT,"};
  // LIGHT and BRIGHT stand in several tables to show which table is searched first. KEY is both
  // noun 2 and noun 11, to show that the lowest entry wins.
  d.nouns = {",NOTHING,",
             ",LAMP,LANTERN,",
             ",KEY,",
             ",SWORD,",
             ",BOX,",
             ",IN,",
             ",LIGHT,",
             ",BRIGHT,",
             ",GOLDCOIN,COIN#,",
             ",SILVERCOIN,COIN#,",
             ",COPPERCOIN,COIN#,",
             ",KEY,"};
  d.preps = {",", ",IN,INTO,", ",WITH,", ",USING,"};
  d.adverbs = {",", ",QUICKLY,", ",SLOWLY,", ",LIGHT,"};
  d.rooms = {RoomRow{}, RoomRow{}, RoomRow{}};
  // The last number ties each coin to its own noun: 8 is GOLDCOIN, 9 SILVERCOIN and 10 COPPERCOIN.
  d.items = {ItemRow{}, ItemRow{"a gold coin", 0, 8}, ItemRow{"a silver coin", 0, 9},
             ItemRow{"a copper coin", 0, 10}};
  return d;
}

ParserFixture::ParserFixture(const std::string& input, const DatabaseText& vocabulary) : t(input) {
  t.SetColumns(80);
  t.Load(vocabulary.Text());
}

std::string Describe(Engine& engine) {
  const Database& db = engine.db();
  const ParsedCommand& c = engine.parser.command;
  std::string out;
  const auto add = [&out](std::string_view label, const auto& table, Int16 index) {
    if (index == 0) return;
    if (!out.empty()) out += ' ';
    out += std::string(label) + std::string(FirstSynonym(At(table, index)));
  };
  add("", db.VerbWords, c.Verb);
  add("", db.NounWords, c.Noun);
  add("Prep=", db.PrepWords, c.Prep);
  add("Partp=", db.PrepWords, c.Partp);
  add("Noun2=", db.NounWords, c.Noun2);
  add("Adverb=", db.AdverbWords, c.Adverb);
  // The length of the With list is kept in an engine variable, not in the command, and the list
  // counts from 1.
  const Int16 withsz = engine.state().Var(kWithSizeVar);
  for (int k = 1; k <= withsz; ++k) {
    out += std::string(k == 1 ? " With=" : ",") +
           std::string(FirstSynonym(At(db.NounWords, Get(c.Withlist, k))));
  }
  return out.empty() ? "(empty)" : out;
}

ParsedLine ParseLine(Engine& engine, std::string line) {
  Uppercase(line);
  ParsedLine parsed;
  // The turn loop takes the interpreter's own lines before the parser sees the line.
  if (HandleInterpreterLine(engine, line)) return parsed;
  TokenisedLine tokenised = Tokenise(engine, std::move(line));
  // The words are handed over before the refusal check, so a test can still see how many were cut
  // from a refused line.
  parsed.typed = std::move(tokenised.typed);
  if (!tokenised.accepted) return parsed;
  const AnalysedSentence sentence = AnalyseSentence(engine, parsed.typed);
  parsed.understood = sentence.understood;
  parsed.nextCommandStart = sentence.NextCommandStart;
  return parsed;
}

namespace {

// The turn loop's move between two commands of one line.
void DropDoneWords(TypedLine& typed, int start) {
  // Copying upwards from the front never overwrites a word still to be moved. With start 1 and
  // LastWord 3, words 1 to 3 become 0 to 2 and LastWord becomes 2.
  if (start == 0) return;
  for (int j = start; j <= typed.LastWord; ++j) typed.WordTable[j - start] = typed.WordTable[j];
  typed.LastWord = static_cast<Int16>(typed.LastWord - start);
}

}  // namespace

std::vector<std::string> Play(Engine& engine) {
  std::vector<std::string> commands;
  try {
    for (;;) {
      EndLine(engine);
      PrintWrapped(engine, "I WANT YOU TO ");
      std::string line = engine.console().ReadLine(false);
      if (line.empty()) continue;
      EndLine(engine);
      Uppercase(line);
      TokenisedLine tokenised = Tokenise(engine, std::move(line));
      if (!tokenised.accepted) {
        commands.push_back("dropped");
        continue;
      }
      for (int next = 0;;) {
        DropDoneWords(tokenised.typed, next);
        const AnalysedSentence sentence = AnalyseSentence(engine, tokenised.typed);
        // Kept before the check below, because a rejected command also needs it to discard what
        // follows.
        next = sentence.NextCommandStart;
        if (!sentence.understood) {
          commands.push_back(Describe(engine) + " rejected");
          PrintWrapped(engine, "Try again please.");
          EndLine(engine);
          DiscardRest(engine, next);
          break;
        }
        commands.push_back(Describe(engine));
        if (next == 0) break;
        EndLine(engine);
      }
    }
  } catch (const InputEnded&) {
  }
  return commands;
}

}  // namespace talework::test
