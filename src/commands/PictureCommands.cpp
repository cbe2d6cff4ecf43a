// The saved-game and picture commands. They read their arguments here, so that every rule
// reads its command area right, and hand the work to the saves and the pictures.

#include "commands/Arguments.h"
#include "commands/Handlers.h"
#include "commands/SpecialFunctions.h"
#include "engine/Engine.h"
#include "pictures/Pictures.h"
#include "saves/SavedGames.h"

namespace talework::commands {

HandlerExit SaveGame(Engine& engine, CommandArgs& /*args*/) {
  SaveGameDialogue(engine);
  return HandlerExit::Next;
}

HandlerExit ShowRoomPictures(Engine& engine, CommandArgs& /*args*/) {
  DrawRoomPictures(engine);
  return HandlerExit::Next;
}

HandlerExit ShowSpecialPicture(Engine& engine, CommandArgs& args) {
  talework::ShowSpecialPicture(engine, args.Next());
  return HandlerExit::Next;
}

// Both arguments are always read: the sub-function and its operand, in the reading the
// sub-function's row gives (SpecialFunctions.h).
HandlerExit Special(Engine& engine, CommandArgs& args) {
  const Int16 number = args.Next();
  const ArgReadings operand = args.NextReadings();
  if (const SpecialFunction* function = FindSpecialFunction(number))
    function->handler(engine, operand.In(function->operand.reading));
  return HandlerExit::Next;
}

}  // namespace talework::commands
