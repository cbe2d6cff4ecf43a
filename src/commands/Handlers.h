#pragma once
// The handlers of the action table's commands 52 to 127. Each takes its arguments in order
// with FetchArg, at the point where it needs them, and says how the rule goes on.

#include <array>

namespace talework {

struct Engine;

enum class HandlerExit {
  Next,       // go on with the rule's next command
  EndRule,    // the rule is finished at once; the rest of its command area is not read
  LoopBack,   // EndLoop jumped back: the scan goes on with the loop's first rule
  LeaveScan,  // the game is over (engine.outcome says what follows)
};

using Handler = HandlerExit (*)(Engine&);

// The handler of a command opcode from 52 to 127.
Handler CommandHandler(int opcode);

// Item and room commands.
HandlerExit GetItem(Engine& engine);
HandlerExit DropItem(Engine& engine);
HandlerExit GotoRoom(Engine& engine);
HandlerExit DestroyItem(Engine& engine);
HandlerExit PutItem(Engine& engine);
HandlerExit SwapItems(Engine& engine);
HandlerExit GetItemAlways(Engine& engine);
HandlerExit PutWith(Engine& engine);
HandlerExit GetItemLoc(Engine& engine);
HandlerExit GetExit(Engine& engine);
HandlerExit SetExit(Engine& engine);

// Flag, counter and variable commands.
HandlerExit SetDark(Engine& engine);
HandlerExit ClearDark(Engine& engine);
HandlerExit SetFlag(Engine& engine);
HandlerExit ClearFlag(Engine& engine);
HandlerExit SetFlag0(Engine& engine);
HandlerExit ClearFlag0(Engine& engine);
HandlerExit CopyFlag(Engine& engine);
HandlerExit DecCounter(Engine& engine);
HandlerExit SetCounter(Engine& engine);
HandlerExit SwapCounter(Engine& engine);
HandlerExit AddCounter(Engine& engine);
HandlerExit SubCounter(Engine& engine);
HandlerExit SetVarWord(Engine& engine);
HandlerExit MulVar(Engine& engine);
HandlerExit DivVar(Engine& engine);
HandlerExit SwapVars(Engine& engine);
HandlerExit CopyVar(Engine& engine);
HandlerExit SetVar(Engine& engine);
HandlerExit AddVar(Engine& engine);
HandlerExit SubVar(Engine& engine);
HandlerExit AbsVar(Engine& engine);
HandlerExit NegVar(Engine& engine);
HandlerExit AndVar(Engine& engine);
HandlerExit OrVar(Engine& engine);
HandlerExit XorVar(Engine& engine);
HandlerExit RandomVar(Engine& engine);
HandlerExit ClearVar(Engine& engine);
HandlerExit AddVarVar(Engine& engine);
HandlerExit LoadIndirect(Engine& engine);
HandlerExit StoreIndirect(Engine& engine);

// Output, pause and game-end commands.
HandlerExit Die(Engine& engine);
HandlerExit GameOver(Engine& engine);
HandlerExit Inventory(Engine& engine);
HandlerExit ClearScreen(Engine& engine);
HandlerExit Look(Engine& engine);
HandlerExit PrintCounter(Engine& engine);
HandlerExit PrintNoun(Engine& engine);
HandlerExit PrintItem(Engine& engine);
HandlerExit PrintItemWord(Engine& engine);
HandlerExit Nop87(Engine& engine);
HandlerExit Delay(Engine& engine);
HandlerExit DelayVar(Engine& engine);
HandlerExit Nop96(Engine& engine);
HandlerExit PrintVar(Engine& engine);
HandlerExit SetPrompt(Engine& engine);
HandlerExit PrintItemArticle(Engine& engine);

// Scan-control and loop commands.
HandlerExit Rephrase(Engine& engine);
HandlerExit EndContinue(Engine& engine);
HandlerExit BeginContinue(Engine& engine);
HandlerExit CancelScanRequest(Engine& engine);
HandlerExit RestartScan(Engine& engine);
HandlerExit ContinueScan(Engine& engine);
HandlerExit MarkUnderstood(Engine& engine);
HandlerExit MarkDone(Engine& engine);
HandlerExit SaveCommand(Engine& engine);
HandlerExit RestoreCommand(Engine& engine);
HandlerExit BeginLoop(Engine& engine);
HandlerExit EndLoop(Engine& engine);
HandlerExit ExitLoop(Engine& engine);
HandlerExit BreakLoop(Engine& engine);
HandlerExit ResetLoops(Engine& engine);

// Saved-game and picture commands. Command 71 is named SaveGame in the opcode table; its
// handler has another name, since the saving routine it runs (saves/SavedGames.h) takes the
// same argument and the two would be one function.
HandlerExit SaveGameCommand(Engine& engine);
HandlerExit ShowRoomPictures(Engine& engine);
HandlerExit ShowSpecialPicture(Engine& engine);
HandlerExit Special(Engine& engine);

}  // namespace talework
