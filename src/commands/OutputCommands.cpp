// The commands that print for the player, pause, describe the room, and end the player's
// life or the game.

#include <string>
#include <string_view>

#include "commands/Arguments.h"
#include "commands/Handlers.h"
#include "engine/Engine.h"
#include "text/ItemLists.h"
#include "text/Printer.h"
#include "text/RoomDescription.h"

namespace talework::commands {
namespace {

// Die clears entry 15 of the variables: the darkness flag's number applied to the other
// table, which is what existing adventure databases have always met. The darkness flag is
// left as it is, so a dark death room stays dark unless the adventure's rules light it.
constexpr int kDeathClearedVar = 15;

// One delay unit is 1000 counts of the pause loop.
constexpr int kCountsPerDelayUnit = 1000;

// The word of a noun entry: its characters from the second up to the first comma after
// the first. An entry without such a comma gives the rest of the entry after its first
// character (empty for an empty entry), so a damaged entry still prints what it holds.
std::string_view EntryWord(std::string_view entry) {
  if (entry.empty()) return {};
  const std::string_view rest = entry.substr(1);
  return rest.substr(0, rest.find(','));
}

void PrintNounWord(Engine& engine, long long noun) {
  PrintWrapped(engine, EntryWord(At(engine.db().NounWords, noun)));
}

// Offered beside the game-over question while a command can be taken back.
constexpr std::string_view kUndoHint = "#UNDO takes back the last command";

// Case does not matter: the question reads the answer as typed.
bool IsUndoAnswer(std::string_view answer) {
  std::string upper(answer);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper == "#UNDO" || upper == "UNDO";
}

}  // namespace

HandlerExit Die(Engine& engine, CommandArgs& args) {
  GameState& state = engine.state();
  PrintWrapped(engine, "I'm dead...");
  EndLine(engine);
  state.SetVar(kRoomVar, state.Var(kDeathRoomVar));
  state.SetVar(kDeathClearedVar, 0);
  state.SetFlag(kRoomChangedFlag, kTrue);
  return Look(engine, args);
}

// "N" or "n" first ends the program; #UNDO (or UNDO: the answer is no command, so no game's
// verb is in the way) takes the fatal line back while there is one to take back; any other
// answer, an empty one included, loads the game again. Either way the scan is left for good;
// the program loop acts on the outcome, so a new game does not grow the stack.
HandlerExit GameOver(Engine& engine, CommandArgs& /*args*/) {
  engine.game.Over = true;
  for (;;) {
    PrintWrapped(engine, "The game is now over. Do you want to play again?");
    engine.console().ShowHint(engine.undo.Size() != 0 ? kUndoHint : "");
    const std::string answer = engine.console().ReadLine(true);
    engine.console().ShowHint("");
    if (IsUndoAnswer(answer)) {
      if (engine.undo.Size() != 0) {
        engine.game.Over = false;
        engine.outcome = Outcome::Undo;
        return HandlerExit::LeaveScan;
      }
      PrintWrapped(engine, "Nothing to undo.");
      EndLine(engine);
      continue;
    }
    const bool quit = !answer.empty() && (answer.front() == 'N' || answer.front() == 'n');
    engine.outcome = quit ? Outcome::Quit : Outcome::NewGame;
    return HandlerExit::LeaveScan;
  }
}

HandlerExit Inventory(Engine& engine, CommandArgs& /*args*/) {
  EndLine(engine);
  if (ListItems(engine, kCarried, "I'm carrying") == 0) PrintWrapped(engine, "I'm carrying nothing at all.");
  EndLine(engine);
  return HandlerExit::Next;
}

// The console clears the text screen; in 40-column play the picture drawing clears the
// video along with it.
HandlerExit ClearScreen(Engine& engine, CommandArgs& /*args*/) {
  engine.console().ClearScreen();
  return HandlerExit::Next;
}

HandlerExit Look(Engine& engine, CommandArgs& /*args*/) {
  DescribeRoom(engine);
  return HandlerExit::Next;
}

HandlerExit PrintCounter(Engine& engine, CommandArgs& /*args*/) {
  PrintWrapped(engine, NumberForm(engine.state().Var(kCounterVar)));
  return HandlerExit::Next;
}

HandlerExit PrintNoun(Engine& engine, CommandArgs& /*args*/) {
  PrintNounWord(engine, engine.parser.command.Noun);
  return HandlerExit::Next;
}

HandlerExit PrintItem(Engine& engine, CommandArgs& args) {
  PrintWrapped(engine, At(engine.db().ItemText, args.Next()));
  return HandlerExit::Next;
}

HandlerExit PrintItemWord(Engine& engine, CommandArgs& args) {
  PrintNounWord(engine, Get(engine.db().ItemNoun, args.Next()));
  return HandlerExit::Next;
}

HandlerExit Nop87(Engine& /*engine*/, CommandArgs& /*args*/) {
  return HandlerExit::Next;
}

HandlerExit Delay(Engine& engine, CommandArgs& /*args*/) {
  engine.host.delay.Pause(1);
  return HandlerExit::Next;
}

// The pause is counted as the variable times 1000, a signed 16-bit product: 1 to 32 pause
// that many units, 0 or less and the values whose product wraps negative (33, for one)
// none. A product that wraps to a positive count pauses its whole units.
HandlerExit DelayVar(Engine& engine, CommandArgs& args) {
  const Int16 counts = Wrap16(static_cast<long long>(engine.state().Var(args.Next())) * kCountsPerDelayUnit);
  if (counts > 0) engine.host.delay.Pause(counts / kCountsPerDelayUnit);
  return HandlerExit::Next;
}

HandlerExit Nop96(Engine& /*engine*/, CommandArgs& /*args*/) {
  return HandlerExit::Next;
}

HandlerExit PrintVar(Engine& engine, CommandArgs& args) {
  PrintWrapped(engine, NumberForm(engine.state().Var(args.Next())));
  return HandlerExit::Next;
}

HandlerExit SetPrompt(Engine& engine, CommandArgs& args) {
  engine.state().PromptNameCode = args.Next();
  return HandlerExit::Next;
}

HandlerExit PrintItemArticle(Engine& engine, CommandArgs& args) {
  PrintWrapped(engine, AddArticle(At(engine.db().ItemText, args.Next())));
  return HandlerExit::Next;
}

}  // namespace talework::commands
