#pragma once
// Running a rule's command area: a sequence of commands, each an opcode (an encoded value)
// followed by its arguments. Opcode 0 does nothing, 1 to 51 and 128 and up print a message
// (the message codes of world/World.h), and 52 to 127 run the handler of their row
// (CommandTable.h), which reads its own arguments. The area's length comes from the rule
// header; a rule whose commands read past its end halts the game, since the table can no
// longer be trusted.

#include "rules/ActionScan.h"

namespace talework {

struct Engine;

// Runs the commands of the current rule, ScanPos on the last integer of its last condition
// word and `commandLength` the integers in its command area: the scan's command runner in
// play (ActionScan.h).
CommandsEnd ExecuteCommands(Engine& engine, int commandLength);

// Prints the message a print opcode names. A message beyond the database's last one prints
// nothing.
void PrintMessage(Engine& engine, int opcode);

}  // namespace talework
