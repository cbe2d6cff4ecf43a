/*
 * Lets a test call a command handler directly, with its arguments laid out in the action table.
 * PutArguments writes them and resets the scan position, the handler reads them through
 * CommandArgs and moves that position on, and ArgumentsRead then turns the distance back into a
 * count of values.
 */
#include "support/CommandArgs.h"

#include <stdexcept>

#include "commands/Arguments.h"

namespace talework::test {

void PutArguments(Engine& engine, const std::vector<int>& arguments) {
  Database& db = engine.db();
  db.ActionTable.fill(0);
  int index = 0;
  for (int value : arguments) {
    if (value < 128) {
      db.ActionTable[static_cast<std::size_t>(index++)] = static_cast<Int16>(value);
    } else {
      // The first integer carries the mark 128 and the high bits: 300 becomes 129, 44.
      db.ActionTable[static_cast<std::size_t>(index++)] = static_cast<Int16>(128 | (value >> 8));
      db.ActionTable[static_cast<std::size_t>(index++)] = static_cast<Int16>(value & 255);
    }
  }
  db.LastActionIndex = static_cast<Int16>(index > 0 ? index - 1 : 0);
  // ScanPos is the index of the last integer read, so -1 puts the next read at index 0.
  engine.scan.ScanPos = -1;
}

HandlerExit RunCommand(Engine& engine, Handler handler, const std::vector<int>& arguments) {
  for (const CommandRow& command : kCommands) {
    // If several rows share a handler, the first one supplies the argument readings.
    if (command.handler == handler) return RunCommand(engine, command, arguments);
  }
  throw std::invalid_argument("no command row has this handler");
}

HandlerExit RunCommand(Engine& engine, const CommandRow& command, const std::vector<int>& arguments) {
  PutArguments(engine, arguments);
  CommandArgs args(engine, command.args);
  return command.handler(engine, args);
}

int ArgumentsRead(const Engine& engine) {
  // Walk the encoded values from the start up to ScanPos.
  const Database& db = engine.db();
  int position = -1;
  int count = 0;
  while (position < engine.scan.ScanPos) {
    const Int16 first = Get(db.ActionTable, position + 1);
    // With 5 and 300 stored as 5, 129, 44, a ScanPos of 2 counts as two arguments.
    position += (first & 128) != 0 ? 2 : 1;
    ++count;
  }
  return count;
}

}  // namespace talework::test
