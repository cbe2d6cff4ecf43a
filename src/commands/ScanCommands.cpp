// The commands that steer the rule scan itself (they change the command being answered,
// ask the scan to go on or start again, switch continuation mode and suppress the scan's
// replies) and the loop commands, which repeat a run of continuation rules. None prints
// anything, except EndLoop's error line when no loop is open.

#include <string>

#include "commands/Arguments.h"
#include "commands/Handlers.h"
#include "engine/Engine.h"
#include "text/Printer.h"

namespace talework::commands {
namespace {

// What ContinueScan asks for, also the end of Rephrase and RestoreCommand: when the rule is
// finished the scan goes on with the next rule, its replies judged afresh from then on.
void RequestContinue(Engine& engine) {
  engine.scan.ScanRequest = kScanContinue;
  engine.scan.ContinueMode = false;
  engine.scan.CommandDone = false;
  engine.scan.NotUnderstood = true;
}

}  // namespace

HandlerExit Rephrase(Engine& engine, CommandArgs& args) {
  const Int16 verb = args.Next();
  const Int16 noun = args.Next();
  ParsedCommand& command = engine.parser.command;
  command.Verb = verb;
  command.Noun = noun;
  command.Prep = 0;
  command.Adverb = 0;
  command.Partp = 0;
  command.Noun2 = 0;
  engine.state().SetVar(kWithSizeVar, 0);
  RequestContinue(engine);
  return HandlerExit::Next;
}

HandlerExit EndContinue(Engine& engine, CommandArgs& /*args*/) {
  engine.scan.ContinueMode = false;
  return HandlerExit::Next;
}

HandlerExit BeginContinue(Engine& engine, CommandArgs& /*args*/) {
  engine.scan.ContinueMode = true;
  return HandlerExit::Next;
}

HandlerExit CancelScanRequest(Engine& engine, CommandArgs& /*args*/) {
  engine.scan.ScanRequest = kScanNone;
  return HandlerExit::Next;
}

HandlerExit RestartScan(Engine& engine, CommandArgs& /*args*/) {
  RequestContinue(engine);
  engine.scan.ScanRequest = kScanRestart;
  return HandlerExit::Next;
}

HandlerExit ContinueScan(Engine& engine, CommandArgs& /*args*/) {
  RequestContinue(engine);
  return HandlerExit::Next;
}

HandlerExit MarkUnderstood(Engine& engine, CommandArgs& /*args*/) {
  engine.scan.NotUnderstood = false;
  return HandlerExit::Next;
}

HandlerExit MarkDone(Engine& engine, CommandArgs& /*args*/) {
  engine.scan.CommandDone = true;
  return HandlerExit::Next;
}

// Variables 48 to 53 hold Verb, Noun, Prep, Adverb, Partp, Noun2 in this order.
HandlerExit SaveCommand(Engine& engine, CommandArgs& /*args*/) {
  const ParsedCommand& c = engine.parser.command;
  GameState& state = engine.state();
  const Int16 words[] = {c.Verb, c.Noun, c.Prep, c.Adverb, c.Partp, c.Noun2};
  for (int i = 0; i < 6; ++i) state.SetVar(kSavedCommandVar + i, words[i]);
  return HandlerExit::Next;
}

HandlerExit RestoreCommand(Engine& engine, CommandArgs& /*args*/) {
  ParsedCommand& c = engine.parser.command;
  const GameState& state = engine.state();
  Int16* words[] = {&c.Verb, &c.Noun, &c.Prep, &c.Adverb, &c.Partp, &c.Noun2};
  for (int i = 0; i < 6; ++i) *words[i] = state.Var(kSavedCommandVar + i);
  RequestContinue(engine);
  return HandlerExit::Next;
}

HandlerExit BeginLoop(Engine& engine, CommandArgs& /*args*/) {
  engine.scan.ContinueMode = true;
  engine.scan.LoopPushPending = true;
  return HandlerExit::Next;
}

// Jumps back to the first rule of the innermost loop, unless BreakLoop asked to leave it.
// Leaving with no loop open removes nothing; jumping back with no loop open prints the
// error line directly on the screen and goes on with the rule's next command.
HandlerExit EndLoop(Engine& engine, CommandArgs& /*args*/) {
  ScanState& scan = engine.scan;
  if (scan.LoopBreak) {
    scan.LoopBreak = false;
    PopLoop(scan);
    return HandlerExit::Next;
  }
  scan.LoopPushPending = true;
  const std::optional<LoopEntry> start = PopLoop(scan);
  if (!start) {
    Console& console = engine.console();
    console.Write("*** ERR *** NO 112 TO MATCH 113. CMD:" + NumberForm(scan.RuleNumber));
    console.WriteLineEnd();
    return HandlerExit::Next;
  }
  scan.ScanPos = start->position;
  scan.RuleNumber = start->ruleNumber;
  return HandlerExit::LoopBack;
}

HandlerExit ExitLoop(Engine& engine, CommandArgs& /*args*/) {
  PopLoop(engine.scan);
  return HandlerExit::Next;
}

HandlerExit BreakLoop(Engine& engine, CommandArgs& /*args*/) {
  engine.scan.LoopBreak = true;
  return HandlerExit::Next;
}

HandlerExit ResetLoops(Engine& engine, CommandArgs& /*args*/) {
  engine.scan.LoopDepth = 0;
  engine.scan.LoopPushPending = false;
  return HandlerExit::Next;
}

}  // namespace talework::commands
