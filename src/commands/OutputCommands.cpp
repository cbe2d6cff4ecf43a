#include "commands/Handlers.h"

namespace talework {

// Output, pause and game-end commands: not yet written.
HandlerExit Die(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit GameOver(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit Inventory(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit ClearScreen(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit Look(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit PrintCounter(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit PrintNoun(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit PrintItem(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit PrintItemWord(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit Nop87(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit Delay(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit DelayVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit Nop96(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit PrintVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SetPrompt(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit PrintItemArticle(Engine& /*engine*/) {
  return HandlerExit::Next;
}

}  // namespace talework
