/*
 * Steps through a rule's command area, where each opcode either prints a message, runs a handler
 * or does nothing. The handlers share engine.scan with the loop and move ScanPos as they fetch
 * arguments, so the position, a pending restart and the handler's exit are checked after each
 * command. The result tells the scan whether to go on, loop back, restart or leave.
 */
#include "rules/Dispatch.h"

#include <array>
#include <string>
#include <string_view>

#include "commands/Handlers.h"
#include "engine/Engine.h"
#include "rules/ActionTableReader.h"
#include "rules/Opcodes.h"
#include "rules/Trace.h"
#include "text/Printer.h"

namespace talework {

void PrintMessage(Engine& engine, int opcode) {
  // Opcode 128 gives entry 52, following on from message 51, because 52 to 127 are commands. The
  // entry serves the bounds check; MessageText takes the opcode itself.
  const int entry = opcode >= kFirstHighMessageOpcode ? opcode - 76 : opcode;
  if (entry > engine.db().LastMessage) return;
  PrintWrapped(engine, MessageText(engine.db(), opcode));
}

// Records the halt without unwinding anything, so the caller must still return CommandsEnd::Leave.
void HaltScan(Engine& engine, std::string_view problem) {
  const ScanState& scan = engine.scan;
  engine.outcome = Outcome::Halt;
  engine.haltReason = "The game cannot go on: " + std::string(problem) + " (rule " +
                      std::to_string(scan.RuleNumber) + ", header at index " +
                      std::to_string(scan.RuleStart) + ").";
}

namespace {

// The commands that may read or write a file or decode pictures, each far dearer than any
// other: SaveGame, ShowRoomPictures, ShowSpecialPicture and Special (restoring, the store).
constexpr auto kReachesFilesOrPictures = [] {
  std::array<bool, kLastCommandOpcode + 1> reaches{};
  for (int opcode = kFirstCommandOpcode; opcode <= kLastCommandOpcode; ++opcode) {
    const std::string_view name = Command(opcode).name;
    reaches[static_cast<std::size_t>(opcode)] =
        name == "SaveGame" || name == "ShowRoomPictures" || name == "ShowSpecialPicture" || name == "Special";
  }
  return reaches;
}();

}  // namespace

CommandsEnd ExecuteCommands(Engine& engine, int commandLength) {
  ScanState& scan = engine.scan;
  // The end is inclusive, since reads advance before fetching: from ScanPos 40, a length of 5 ends
  // at 45.
  scan.CommandEnd = scan.ScanPos + commandLength;
  for (;;) {
    const int opcode = ReadValue(engine);
    if (opcode >= kFirstCommandOpcode && opcode <= kLastCommandOpcode) {
      TraceCommand(engine, opcode);
      if (kReachesFilesOrPictures[static_cast<std::size_t>(opcode)]) ++scan.FileCommands;
      const HandlerExit exit = CommandHandler(opcode)(engine);
      // Tested before the other exits, so an outcome set by the handler wins over EndRule and
      // LoopBack.
      if (engine.Leaving() || exit == HandlerExit::LeaveScan) return CommandsEnd::Leave;
      if (exit == HandlerExit::EndRule) return CommandsEnd::Finished;
      if (exit == HandlerExit::LoopBack) return CommandsEnd::LoopBack;
    } else if (opcode != 0) {
      PrintMessage(engine, opcode);
    }
    // A restart abandons the current position, so it is honoured before the overrun check.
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
