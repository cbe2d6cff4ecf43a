#include "commands/Handlers.h"

namespace talework {

// Saved-game and picture commands: not yet written.
HandlerExit SaveGame(Engine& /*engine*/) {
  return HandlerExit::Next;
}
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
