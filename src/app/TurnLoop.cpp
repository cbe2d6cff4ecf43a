#include "app/TurnLoop.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/GameKeeper.h"
#include "app/InterpreterLines.h"
#include "app/PlayerMap.h"
#include "commands/Dispatch.h"
#include "engine/Engine.h"
#include "parser/Parser.h"
#include "rules/ActionScan.h"
#include "text/Printer.h"

namespace talework {
namespace {

// After every successful command the verb-less rules run once, with Verb 0; the verb is
// put back afterwards so that AGAIN still finds the command.
ScanEnd AutomaticPass(Engine& engine) {
  ParsedCommand& command = engine.parser.command;
  const Int16 verb = command.Verb;
  command.Verb = 0;
  const ScanEnd end = ActionScan(engine, ExecuteCommands);
  command.Verb = verb;
  return end;
}

// The next command of a typed line begins at `start`: move its words down to position 0 in
// all four rows.
void ShiftWordTable(TypedLine& typed, int start) {
  for (int from = start; from <= typed.LastWord; ++from) {
    Set(typed.WordTable, from - start, Get(typed.WordTable, from));
  }
  typed.LastWord = static_cast<Int16>(typed.LastWord - start);
}

// The name put before the prompt. A code below 52 is the Messages entry itself and every
// other code the entry code - kHighMessageOffset: unlike in the action table, 52 to 127 are
// no commands here, so SetPrompt 77 names entry 1 as SetPrompt 1 does.
std::string_view PromptName(const Engine& engine) {
  const Int16 code = engine.state().PromptNameCode;
  return At(engine.db().Messages, code < kFirstCommandCode ? code : code - kHighMessageOffset);
}

// How a turn begins: the keeper of the run, and whether its prompt is on the screen already.
struct TurnStart {
  GameKeeper* keeper = nullptr;
  bool atPrompt = false;
};

// Prompts (unless the prompt is shown) and reads a line; the line for the parser,
// upper-cased, or nothing when it is empty or one of the interpreter's own. The run is kept
// once the prompt is there: the last moment before the game waits for the player.
std::optional<std::string> ReadCommandLine(Engine& engine, TurnStart start) {
  if (!start.atPrompt) {
    const std::string prefix = std::string(PromptName(engine)) + ", ";
    PrintWrapped(engine, prefix + "I WANT YOU TO ");
    if (start.keeper != nullptr) start.keeper->KeepTurn(engine);
  }
  std::string line = engine.console().ReadLine(false);
  if (engine.game.PrinterEcho) engine.host.printer.Write(line + " ");
  if (line.empty()) return std::nullopt;
  if (engine.state().Flag(kPicturesFlag) == 0) EndLine(engine);
  Uppercase(line);
  if (HandleInterpreterLine(engine, line)) return std::nullopt;
  if (line.front() != '#') RememberForUndo(engine);  // the tokeniser drops a "#" line unseen
  return line;
}

// One turn: prompt (unless the typed line in `typed` holds a further command, which begins
// at `nextCommand`), read, parse, run the command and then the automatic pass. Returns
// where the line's next command begins, 0 when a new line is to be read.
int PlayTurn(Engine& engine, TypedLine& typed, int nextCommand, TurnStart start) {
  // Every move of the player (a command, the automatic pass, a restored game, an undo) is
  // followed by a turn: the one place that sees every room the player stood in.
  NoteRoomSeen(engine);
  GameState& state = engine.state();
  if (start.atPrompt) {
    // The kept game's screen shows the prompt already.
  } else if (nextCommand == 0 && state.Flag(kPicturesFlag) != 0) {
    PageBreak(engine);
  } else {
    EndLine(engine);
  }
  if (nextCommand == 0) {
    std::optional<std::string> line = ReadCommandLine(engine, start);
    if (!line) return 0;
    TokenisedLine tokenised = Tokenise(engine, std::move(*line));
    if (!tokenised.accepted) return 0;
    typed = std::move(tokenised.typed);
  } else {
    ShiftWordTable(typed, nextCommand);
  }
  const AnalysedSentence sentence = AnalyseSentence(engine, typed);
  int rest = sentence.NextCommandStart;
  if (!sentence.understood) {
    PrintWrapped(engine, "Try again please.");
    EndLine(engine);
    DiscardRest(engine, rest);
    return rest;
  }
  // After one of the scan's own replies the rest of the line is not played.
  if (ActionScan(engine, ExecuteCommands) == ScanEnd::Refused) DiscardRest(engine, rest);
  if (engine.Leaving()) return rest;
  if (state.Flag(kFailedFlag) != 0) {
    state.SetFlag(kFailedFlag, kFalse);
    return rest;
  }
  // A rule of the automatic pass may set a command of its own (Rephrase), whose refusal
  // drops the rest of the line too.
  if (AutomaticPass(engine) == ScanEnd::Refused) DiscardRest(engine, rest);
  return rest;
}

}  // namespace

void TurnLoop(Engine& engine, bool openingPass, GameKeeper* keeper, bool atPrompt) {
  // No line has been typed before the opening pass: a refusal there has nothing to drop.
  if (openingPass) AutomaticPass(engine);
  TypedLine typed;      // the line in play
  int nextCommand = 0;  // where its next command begins; 0: none
  for (;;) {
    while (!engine.Leaving()) {
      nextCommand = PlayTurn(engine, typed, nextCommand, TurnStart{keeper, atPrompt});
      atPrompt = false;
    }
    // #UNDO at the game-over question: the game plays on from before the fatal line, whose
    // further commands are dropped with it.
    if (engine.outcome != Outcome::Undo) break;
    engine.outcome = Outcome::Running;
    Undo(engine);
    nextCommand = 0;
  }
  // The reason for a halt is shown after the loop: let it begin a line of its own.
  if (engine.outcome == Outcome::Halt && engine.console().CursorColumn() != 1) EndLine(engine);
}

}  // namespace talework
