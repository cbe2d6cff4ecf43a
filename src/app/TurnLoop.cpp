#include "app/TurnLoop.h"

#include <string>
#include <string_view>

#include "app/InterpreterLines.h"
#include "engine/Engine.h"
#include "parser/Parser.h"
#include "rules/ActionScan.h"
#include "text/Printer.h"

namespace talework {
namespace {

// After every successful command the verb-less rules run once, with Verb 0; the verb is
// put back afterwards so that AGAIN still finds the command.
void AutomaticPass(Engine& engine) {
  ParsedCommand& command = engine.parser.command;
  const Int16 verb = command.Verb;
  command.Verb = 0;
  ActionScan(engine);
  command.Verb = verb;
}

// The next command of a typed line begins at NextCommandStart: move its words down to
// position 0 in all four rows.
void ShiftWordTable(Engine& engine) {
  ParserState& parser = engine.parser;
  const int start = engine.turn.NextCommandStart;
  for (int from = start; from <= parser.LastWord; ++from) {
    Set(parser.WordTable, from - start, Get(parser.WordTable, from));
  }
  parser.LastWord = static_cast<Int16>(parser.LastWord - start);
}

// The name put before the prompt. A code below 52 is the Messages entry itself and every
// other code the entry code - 76: unlike in the action table, 52 to 127 are no commands
// here, so SetPrompt 77 names entry 1 as SetPrompt 1 does.
std::string_view PromptName(const Engine& engine) {
  const Int16 code = engine.state().PromptNameCode;
  return At(engine.db().Messages, code < 52 ? code : code - 76);
}

// Prompts and reads a line; false when the line is empty or the tokeniser dropped it.
bool ReadCommandLine(Engine& engine) {
  const std::string prefix = std::string(PromptName(engine)) + ", ";
  PrintWrapped(engine, prefix + "I WANT YOU TO ");
  std::string line = engine.console().ReadLine(false);
  if (engine.turn.PrinterEcho) engine.host.printer.Write(line + " ");
  if (line.empty()) return false;
  if (engine.state().Flag(kPicturesFlag) == 0) EndLine(engine);
  Uppercase(line);
  if (HandleInterpreterLine(engine, line)) return false;
  if (line.front() != '#') RememberForUndo(engine);  // the tokeniser drops a "#" line unseen
  engine.parser.InputLine = line;
  Tokenise(engine);
  return !engine.turn.NotUnderstood;
}

// One turn: prompt (unless the typed line holds a further command), read, parse, run the
// command and then the automatic pass.
void PlayTurn(Engine& engine) {
  TurnState& turn = engine.turn;
  GameState& state = engine.state();
  turn.NotUnderstood = false;
  if (turn.NextCommandStart == 0 && state.Flag(kPicturesFlag) != 0) {
    PageBreak(engine);
  } else {
    EndLine(engine);
  }
  if (turn.NextCommandStart == 0) {
    if (!ReadCommandLine(engine)) return;
  } else {
    ShiftWordTable(engine);
  }
  turn.NextCommandStart = 0;
  AnalyseSentence(engine);
  if (turn.NotUnderstood) {
    PrintWrapped(engine, "Try again please.");
    EndLine(engine);
    DiscardRest(engine);
    return;
  }
  ActionScan(engine);
  if (engine.Leaving()) return;
  if (state.Flag(kFailedFlag) != 0) {
    state.SetFlag(kFailedFlag, kFalse);
    return;
  }
  AutomaticPass(engine);
}

}  // namespace

void TurnLoop(Engine& engine, bool openingPass) {
  if (openingPass) AutomaticPass(engine);
  while (!engine.Leaving()) PlayTurn(engine);
  // The reason for a halt is shown after the loop: let it begin a line of its own.
  if (engine.outcome == Outcome::Halt && engine.console().CursorColumn() != 1) EndLine(engine);
}

}  // namespace talework
