#include "commands/Handlers.h"

namespace talework {

// Item and room commands: not yet written.
HandlerExit GetItem(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit DropItem(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit GotoRoom(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit DestroyItem(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit PutItem(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SwapItems(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit GetItemAlways(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit PutWith(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit GetItemLoc(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit GetExit(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SetExit(Engine& /*engine*/) {
  return HandlerExit::Next;
}

}  // namespace talework
