/*
 * Walks a rule's command area one opcode at a time, printing a message or running a table handler
 * that moves ScanPos past its own arguments. After each opcode, the handler's exit, a restart
 * request and ScanPos against CommandEnd decide whether to go on.
 */
#include "commands/Dispatch.h"

#include "commands/Arguments.h"
#include "commands/CommandTable.h"
#include "engine/Engine.h"
#include "rules/ActionTableReader.h"
#include "rules/ScanHalt.h"
#include "rules/Trace.h"
#include "text/Printer.h"

namespace talework {

void PrintMessage(Engine& engine, int opcode) {
  if (MessageEntry(opcode) > engine.db().LastMessage) return;
  PrintWrapped(engine, MessageText(engine.db(), opcode));
}

CommandsEnd ExecuteCommands(Engine& engine, int commandLength) {
  ScanState& scan = engine.scan;
  // The area's last integer, not one past it: from ScanPos 10, a length of 4 covers 11 to 14, so
  // stopping on 14 is a clean finish and 15 an overrun.
  scan.CommandEnd = scan.ScanPos + commandLength;
  for (;;) {
    const int opcode = ReadValue(engine);
    if (IsCommandOpcode(opcode)) {
      TraceCommand(engine, opcode);
      const CommandRow& command = Command(opcode);
      if (command.reach == Reach::FilesOrPictures) ++scan.FileCommands;
      CommandArgs args(engine, command.args);
      const HandlerExit exit = command.handler(engine, args);
      // Leaving() is asked whatever the handler returned, so a game that ended under Next runs no
      // further command.
      if (engine.Leaving() || exit == HandlerExit::LeaveScan) return CommandsEnd::Leave;
      if (exit == HandlerExit::EndRule) return CommandsEnd::Finished;
      if (exit == HandlerExit::LoopBack) return CommandsEnd::LoopBack;
    } else if (opcode != 0) {
      PrintMessage(engine, opcode);
    }
    // Tested before the bounds, so a requested restart wins over the overrun halt.
    if (scan.ScanRequest == kScanRestart) return CommandsEnd::Restart;
    if (scan.ScanPos > scan.CommandEnd) {
      HaltScan(engine, "the commands of a rule read past the end of its command area");
      return CommandsEnd::Leave;
    }
    // Past the end of the table only zeros remain, and opcode 0 does nothing.
    if (scan.ScanPos == scan.CommandEnd || PastTableEnd(engine)) return CommandsEnd::Finished;
  }
}

}  // namespace talework
