// Tokenising a typed line: the special lines that steer the interpreter, then the
// normalised line cut into the word table, each word classified as it is cut.

#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "parser/Words.h"
#include "text/Printer.h"

namespace talework {
namespace {

constexpr std::string_view kNotFirstWords = ",WITH,USE,USING,";

// The lines the game never sees (the interpreter's own lines, Z, PON and POFF, are taken
// before the parser, by the turn loop). True when the line was one of them and has been
// dealt with.
bool SpecialLine(Engine& engine, const std::string& line) {
  if (!line.empty() && line.front() == '#') return true;  // a comment line, ignored silently
  // The game will not answer questions. The test looks at the line as typed: once the
  // line is normalised every "?" has become a blank and the reply could never be given.
  if (line.find('?') != std::string::npos) {
    PrintWrapped(engine, "I'm only your puppet! You must figure things out for yourself!");
    return true;
  }
  return false;
}

// Cuts the normalised line (a space at each end) into words and classifies each one.
// At most 41 words are stored; a 42nd is neither stored nor looked up, and the line is
// refused: false then.
bool CutWords(Engine& engine, TypedLine& typed) {
  const std::string_view line = typed.InputLine;
  bool accepted = true;
  int n = -1;
  std::size_t p = 0;
  for (;;) {
    p = line.find_first_not_of(' ', p);
    if (p == std::string::npos) break;
    if (n + 1 > kMaxWords) {
      PrintWrapped(engine, "Too many words!");
      accepted = false;
      break;
    }
    ++n;
    std::size_t e = line.find(' ', p);
    if (e == std::string::npos) e = line.size();
    WordEntry& entry = typed.WordTable[static_cast<std::size_t>(n)];
    entry.WordStart = static_cast<Int16>(p + 1);
    entry.WordLength = static_cast<Int16>(e - p);
    const WordClassification word = ClassifyWord(engine, line.substr(p, e - p), n == 0);
    entry.WordClass = word.wordClass;
    entry.WordIndex = word.index;
    p = e;
  }
  typed.LastWord = static_cast<Int16>(n);
  return accepted;
}

// The debug dump of the word table: each word with its class and number (TAKE: 1  12).
void DumpWords(Engine& engine, const TypedLine& typed) {
  for (int i = 0; i <= typed.LastWord && i <= kMaxWords; ++i) {
    const WordEntry& entry = typed.WordTable[static_cast<std::size_t>(i)];
    PrintWrapped(engine, std::string(StoredWord(typed, i)) + ":" + NumberForm(entry.WordClass) + " " +
                             NumberForm(entry.WordIndex));
  }
  EndLine(engine);
}

}  // namespace

void Uppercase(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

TokenisedLine Tokenise(Engine& engine, std::string line) {
  TokenisedLine result;
  TypedLine& typed = result.typed;
  if (SpecialLine(engine, line)) {
    typed.InputLine = std::move(line);
    return result;
  }
  typed.InputLine = NormaliseInput(engine, line);
  result.accepted = CutWords(engine, typed);
  if (typed.LastWord >= 0 && EntryContains(kNotFirstWords, StoredWord(typed, 0))) {
    PrintWrapped(engine, "-USE- May NOT be the first word of your command!");
    result.accepted = false;
  }
  if (engine.settings.DebugLevel != 0) DumpWords(engine, typed);
  return result;
}

}  // namespace talework
