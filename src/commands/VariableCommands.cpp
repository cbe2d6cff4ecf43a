#include "commands/Handlers.h"

namespace talework {

// Flag, counter and variable commands: not yet written.
HandlerExit SetDark(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit ClearDark(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SetFlag(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit ClearFlag(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SetFlag0(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit ClearFlag0(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit CopyFlag(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit DecCounter(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SetCounter(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SwapCounter(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit AddCounter(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SubCounter(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SetVarWord(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit MulVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit DivVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SwapVars(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit CopyVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SetVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit AddVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SubVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit AbsVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit NegVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit AndVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit OrVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit XorVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit RandomVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit ClearVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit AddVarVar(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit LoadIndirect(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit StoreIndirect(Engine& /*engine*/) {
  return HandlerExit::Next;
}

}  // namespace talework
