#include "commands/Handlers.h"

namespace talework {

// Scan-control and loop commands: not yet written.
HandlerExit Rephrase(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit EndContinue(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit BeginContinue(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit CancelScanRequest(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit RestartScan(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit ContinueScan(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit MarkUnderstood(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit MarkDone(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit SaveCommand(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit RestoreCommand(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit BeginLoop(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit EndLoop(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit ExitLoop(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit BreakLoop(Engine& /*engine*/) {
  return HandlerExit::Next;
}
HandlerExit ResetLoops(Engine& /*engine*/) {
  return HandlerExit::Next;
}

}  // namespace talework
