#pragma once
// The handlers of the action table's commands 52 to 127, one function each, named in the rows
// of CommandTable.h. Each reads its arguments from `args` in order, at the point where it
// needs them (a refusal may end the rule before an argument is read), each in the reading its
// row gives, and says how the rule goes on.

namespace talework {

struct Engine;
class CommandArgs;

enum class HandlerExit {
  Next,       // go on with the rule's next command
  EndRule,    // the rule is finished at once; the rest of its command area is not read
  LoopBack,   // EndLoop jumped back: the scan goes on with the loop's first rule
  LeaveScan,  // the game is over (engine.outcome says what follows)
};

using Handler = HandlerExit (*)(Engine& engine, CommandArgs& args);

namespace commands {

// Item and room commands.
HandlerExit GetItem(Engine& engine, CommandArgs& args);
HandlerExit DropItem(Engine& engine, CommandArgs& args);
HandlerExit GotoRoom(Engine& engine, CommandArgs& args);
HandlerExit DestroyItem(Engine& engine, CommandArgs& args);
HandlerExit PutItem(Engine& engine, CommandArgs& args);
HandlerExit SwapItems(Engine& engine, CommandArgs& args);
HandlerExit GetItemAlways(Engine& engine, CommandArgs& args);
HandlerExit PutWith(Engine& engine, CommandArgs& args);
HandlerExit GetItemLoc(Engine& engine, CommandArgs& args);
HandlerExit GetExit(Engine& engine, CommandArgs& args);
HandlerExit SetExit(Engine& engine, CommandArgs& args);

// Flag, counter and variable commands.
HandlerExit SetDark(Engine& engine, CommandArgs& args);
HandlerExit ClearDark(Engine& engine, CommandArgs& args);
HandlerExit SetFlag(Engine& engine, CommandArgs& args);
HandlerExit ClearFlag(Engine& engine, CommandArgs& args);
HandlerExit SetFlag0(Engine& engine, CommandArgs& args);
HandlerExit ClearFlag0(Engine& engine, CommandArgs& args);
HandlerExit CopyFlag(Engine& engine, CommandArgs& args);
HandlerExit DecCounter(Engine& engine, CommandArgs& args);
HandlerExit SetCounter(Engine& engine, CommandArgs& args);
HandlerExit SwapCounter(Engine& engine, CommandArgs& args);
HandlerExit AddCounter(Engine& engine, CommandArgs& args);
HandlerExit SubCounter(Engine& engine, CommandArgs& args);
HandlerExit SetVarWord(Engine& engine, CommandArgs& args);
HandlerExit MulVar(Engine& engine, CommandArgs& args);
HandlerExit DivVar(Engine& engine, CommandArgs& args);
HandlerExit SwapVars(Engine& engine, CommandArgs& args);
HandlerExit CopyVar(Engine& engine, CommandArgs& args);
HandlerExit SetVar(Engine& engine, CommandArgs& args);
HandlerExit AddVar(Engine& engine, CommandArgs& args);
HandlerExit SubVar(Engine& engine, CommandArgs& args);
HandlerExit AbsVar(Engine& engine, CommandArgs& args);
HandlerExit NegVar(Engine& engine, CommandArgs& args);
HandlerExit AndVar(Engine& engine, CommandArgs& args);
HandlerExit OrVar(Engine& engine, CommandArgs& args);
HandlerExit XorVar(Engine& engine, CommandArgs& args);
HandlerExit RandomVar(Engine& engine, CommandArgs& args);
HandlerExit ClearVar(Engine& engine, CommandArgs& args);
HandlerExit AddVarVar(Engine& engine, CommandArgs& args);
HandlerExit LoadIndirect(Engine& engine, CommandArgs& args);
HandlerExit StoreIndirect(Engine& engine, CommandArgs& args);

// Output, pause and game-end commands.
HandlerExit Die(Engine& engine, CommandArgs& args);
HandlerExit GameOver(Engine& engine, CommandArgs& args);
HandlerExit Inventory(Engine& engine, CommandArgs& args);
HandlerExit ClearScreen(Engine& engine, CommandArgs& args);
HandlerExit Look(Engine& engine, CommandArgs& args);
HandlerExit PrintCounter(Engine& engine, CommandArgs& args);
HandlerExit PrintNoun(Engine& engine, CommandArgs& args);
HandlerExit PrintItem(Engine& engine, CommandArgs& args);
HandlerExit PrintItemWord(Engine& engine, CommandArgs& args);
HandlerExit Nop87(Engine& engine, CommandArgs& args);
HandlerExit Delay(Engine& engine, CommandArgs& args);
HandlerExit DelayVar(Engine& engine, CommandArgs& args);
HandlerExit Nop96(Engine& engine, CommandArgs& args);
HandlerExit PrintVar(Engine& engine, CommandArgs& args);
HandlerExit SetPrompt(Engine& engine, CommandArgs& args);
HandlerExit PrintItemArticle(Engine& engine, CommandArgs& args);

// Scan-control and loop commands.
HandlerExit Rephrase(Engine& engine, CommandArgs& args);
HandlerExit EndContinue(Engine& engine, CommandArgs& args);
HandlerExit BeginContinue(Engine& engine, CommandArgs& args);
HandlerExit CancelScanRequest(Engine& engine, CommandArgs& args);
HandlerExit RestartScan(Engine& engine, CommandArgs& args);
HandlerExit ContinueScan(Engine& engine, CommandArgs& args);
HandlerExit MarkUnderstood(Engine& engine, CommandArgs& args);
HandlerExit MarkDone(Engine& engine, CommandArgs& args);
HandlerExit SaveCommand(Engine& engine, CommandArgs& args);
HandlerExit RestoreCommand(Engine& engine, CommandArgs& args);
HandlerExit BeginLoop(Engine& engine, CommandArgs& args);
HandlerExit EndLoop(Engine& engine, CommandArgs& args);
HandlerExit ExitLoop(Engine& engine, CommandArgs& args);
HandlerExit BreakLoop(Engine& engine, CommandArgs& args);
HandlerExit ResetLoops(Engine& engine, CommandArgs& args);

// Saved-game and picture commands.
HandlerExit SaveGame(Engine& engine, CommandArgs& args);
HandlerExit ShowRoomPictures(Engine& engine, CommandArgs& args);
HandlerExit ShowSpecialPicture(Engine& engine, CommandArgs& args);
HandlerExit Special(Engine& engine, CommandArgs& args);

}  // namespace commands
}  // namespace talework
