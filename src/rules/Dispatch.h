#pragma once
// Running a rule's command area: a sequence of commands, each an opcode (an encoded value)
// followed by its arguments. Opcode 0 does nothing, 1 to 51 print that message, 128 and up
// print message opcode - 76, and 52 to 127 run the command handlers, which fetch their own
// arguments. The area's length comes from the rule header; a rule whose commands read past
// its end halts the game, since the table can no longer be trusted.

#include <string_view>

namespace talework {

struct Engine;

// How the execution of a rule's commands ended.
enum class CommandsEnd {
  Finished,  // the area is used up, or a handler ended the rule
  Restart,   // RestartScan: the scan starts again from the front of the table
  LoopBack,  // EndLoop: ScanPos and RuleNumber are set, the scan reads the loop's first rule
  Leave,     // the scan is left for good (engine.outcome says why)
};

// Runs the commands of the current rule, ScanPos on the last integer of its last condition
// word and `commandLength` the integers in its command area.
CommandsEnd ExecuteCommands(Engine& engine, int commandLength);

// Prints the message a print opcode names (1 to 51, or 128 and up for message opcode - 76).
// A message beyond the database's last one prints nothing.
void PrintMessage(Engine& engine, int opcode);

// Stops the game with `problem`, naming the current rule and the index of its header:
// engine.outcome becomes Halt and engine.haltReason tells the player why.
void HaltScan(Engine& engine, std::string_view problem);

}  // namespace talework
