// Sentence analysis: the words of the word table take their roles in the parsed command.
// The grammar is positional: VERB [PREP] NOUN [PARTP] [NOUN2] [with-list...], an adverb
// anywhere after the verb, and a further verb, a repetition word or a noun with no role
// beginning the next command of the line. Prepositions 2 and 3 are the with-participles,
// which open the with-list; a verb whose entry holds "*" takes a bare second noun as if
// preposition 2 stood before it.

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "parser/Words.h"
#include "text/Printer.h"

namespace talework {
namespace {

constexpr std::string_view TooComplexMsg =
    "Your sentence has too many elements for me to understand. Please try to simplify it.";
constexpr Int16 kWithParticiple = 2;

bool IsWithParticiple(Int16 partp) {
  return partp == 2 || partp == 3;
}

// One analysis: the words it reads, the command it fills and what it has found so far.
struct Analysis {
  Engine& engine;
  TypedLine& typed;
  ParsedCommand& command;
  AnalysedSentence result;
};

// Rejects the line with the reply for a word it cannot place, ending the reply's line.
void Reject(Analysis& a, const std::string& reply) {
  PrintWrapped(a.engine, reply);
  EndLine(a.engine);
  a.result.understood = false;
}

// The too-complex reply is given at most once per line and only to a line not yet rejected.
void TooComplex(Analysis& a) {
  if (!a.result.understood) return;
  PrintWrapped(a.engine, TooComplexMsg);
  a.result.understood = false;
}

// Appends to the with-list; nouns beyond its 10 entries are ignored.
void AddToWithlist(Engine& engine, Int16 noun) {
  GameState& state = engine.state();
  const Int16 size = state.Var(kWithSizeVar);
  if (size < 0 || size >= kWithlistSize) return;
  state.SetVar(kWithSizeVar, size + 1);
  Set(engine.parser.command.Withlist, size + 1, noun);
}

// A noun with no free role before a participle: the current command ends with the noun
// before it, and the next one is the verb (and what preceded) with this noun. The words at
// positions 0 to i - 2 move up one place over position i - 1, so that once the turn loop
// drops the first word the next command reads them followed by the words from i on.
void ChainNoun(Analysis& a, int i) {
  auto& table = a.typed.WordTable;
  a.result.NextCommandStart = 1;
  for (int j = i - 1; j >= 1; --j)
    table[static_cast<std::size_t>(j)] = table[static_cast<std::size_t>(j - 1)];
}

void TakeNoun(Analysis& a, int i, Int16 x, std::string_view word) {
  ParsedCommand& command = a.command;
  if (command.Noun == 0) {
    command.Noun = x;
    return;
  }
  if (command.Partp == 0 &&
      At(a.engine.db().VerbWords, a.typed.WordTable[0].WordIndex).find('*') != std::string::npos) {
    command.Partp = kWithParticiple;
  }
  if (command.Partp == 0) {
    ChainNoun(a, i);
    return;
  }
  if (command.Noun2 == 0) {
    command.Noun2 = x;
    if (!IsWithParticiple(command.Partp)) return;
  }
  if (IsWithParticiple(command.Partp)) {
    AddToWithlist(a.engine, x);
    return;
  }
  Reject(a, "I don't know what to do with " + std::string(word));
}

void TakePreposition(Analysis& a, Int16 x) {
  ParsedCommand& command = a.command;
  if (command.Noun == 0) {
    if (command.Prep == 0) {
      command.Prep = x;
    } else {
      TooComplex(a);  // a second preposition before any noun
    }
  } else if (command.Partp == 0 && command.Noun2 == 0) {
    command.Partp = x;
  } else if (!IsWithParticiple(command.Partp)) {
    TooComplex(a);
  }
  // After a with-participle further prepositions are ignored.
}

// Gives the word at position i > 0 its role.
void TakeLaterWord(Analysis& a, int i, Int16 c, Int16 x, std::string_view word) {
  ParsedCommand& command = a.command;
  switch (c) {
    case kClassVerb:
    case kClassAgain:
      a.result.NextCommandStart = i;
      break;
    case kClassNoun:
      TakeNoun(a, i, x, word);
      break;
    case kClassPrep:
      TakePreposition(a, x);
      break;
    case kClassAdverb:
      if (command.Adverb == 0) {
        command.Adverb = x;
      } else {
        TooComplex(a);
      }
      break;
    default:
      Reject(a, "I don't know what " + std::string(word) + " means.");
      break;
  }
}

// Written directly to the screen for the adventure's author, not through the printer.
void DumpCommand(Engine& engine) {
  const ParsedCommand& command = engine.parser.command;
  const Int16 withsz = engine.state().Var(kWithSizeVar);
  const auto field = [](std::string_view label, long long value) {
    return std::string(label) + NumberForm(value) + " ";
  };
  Console& console = engine.console();
  console.Write(field("Verb:", command.Verb) + field("Noun:", command.Noun) + field("Prep:", command.Prep) +
                field("Partp:", command.Partp) + field("Noun2:", command.Noun2) +
                field("Adverb:", command.Adverb) + field("Withsz:", withsz));
  console.WriteLineEnd();
  if (withsz == 0) return;
  PrintWrapped(engine, "Withlist:");
  for (int k = 1; k <= withsz && k <= kWithlistSize; ++k) {
    PrintWrapped(engine, FirstSynonym(At(engine.db().NounWords, Get(command.Withlist, k))));
  }
  EndLine(engine);
}

}  // namespace

AnalysedSentence AnalyseSentence(Engine& engine, TypedLine& typed) {
  ParserState& parser = engine.parser;
  ParsedCommand& command = parser.command;
  Analysis a{engine, typed, command, {}};
  const int lastWord = std::min<int>(typed.LastWord, kMaxWords);
  if (lastWord >= 0 && typed.WordTable[0].WordClass == kClassAgain) {
    // The previous command runs again unchanged; the rest of the line follows it.
    a.result.NextCommandStart = lastWord >= 1 ? 1 : 0;
  } else {
    parser.PronounNoun = command.Noun2 != 0 ? command.Noun2 : command.Noun;
    command.Verb = command.Noun = command.Noun2 = command.Prep = command.Partp = command.Adverb = 0;
    engine.state().SetVar(kWithSizeVar, 0);
    for (int i = 0; i <= lastWord; ++i) {
      const WordEntry& entry = typed.WordTable[static_cast<std::size_t>(i)];
      const std::string_view word = StoredWord(typed, i);
      const bool pronoun = entry.WordClass == kClassPronoun;
      const Int16 c = pronoun ? kClassNoun : entry.WordClass;
      const Int16 x = pronoun ? parser.PronounNoun : entry.WordIndex;
      if (i == 0) {
        if (c == kClassVerb) {
          command.Verb = x;
        } else {
          Reject(a, "I Don't know how to " + std::string(word) + " something!");
        }
      } else if (a.result.NextCommandStart == 0) {
        TakeLaterWord(a, i, c, x, word);
      }
    }
  }
  if (engine.settings.DebugLevel != 0) DumpCommand(engine);
  return a.result;
}

void DiscardRest(Engine& engine, int& nextCommandStart) {
  if (nextCommandStart != 0) {
    PrintWrapped(engine, "The rest of your input was ignored.");
    EndLine(engine);
  }
  nextCommandStart = 0;
}

}  // namespace talework
