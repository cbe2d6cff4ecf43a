#pragma once
// Runs one command handler as the dispatch would: its arguments are put into the action
// table as encoded values (one integer below 128, two from 128 on), ScanPos just before
// the first, so the handler reads them in the readings of its row.

#include <vector>

#include "commands/CommandTable.h"
#include "engine/Engine.h"

namespace talework::test {

// Writes the encoded arguments to the start of the action table and sets ScanPos before them.
void PutArguments(Engine& engine, const std::vector<int>& arguments);
// PutArguments, then the handler with the argument readings of its row (the row whose
// handler it is; std::invalid_argument when none is).
HandlerExit RunCommand(Engine& engine, Handler handler, const std::vector<int>& arguments = {});
HandlerExit RunCommand(Engine& engine, const CommandRow& command, const std::vector<int>& arguments = {});
// How many arguments the handler read since PutArguments: ScanPos past the start, in values.
int ArgumentsRead(const Engine& engine);

}  // namespace talework::test
