#include "commands/Handlers.h"

#include "saves/SavedGames.h"

namespace talework {

HandlerExit SaveGameCommand(Engine& engine) {
  SaveGame(engine);
  return HandlerExit::Next;
}

// Picture commands: not yet written.
HandlerExit ShowRoomPictures(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit ShowSpecialPicture(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit Special(Engine& /*engine*/) {
  return HandlerExit::Next;
}

}  // namespace talework
