#include <gtest/gtest.h>

#include <vector>

#include "commands/Handlers.h"
#include "rules/Opcodes.h"
#include "support/CommandArgs.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

using test::ArgumentsRead;
using test::RunCommand;
using test::TestEngine;

// The scan-control and loop commands, which are tested with the scan.
bool IsScanCommand(int opcode) {
  for (int scan : {55, 69, 73, 92, 111, 112, 113, 114, 115, 116, 117, 118, 120, 121, 124}) {
    if (opcode == scan) return true;
  }
  return false;
}

// Every rule's command area is read right only when each handler takes exactly the number of
// arguments its opcode has, large (two-integer) values included.
TEST(CommandArgumentsTest, EveryHandlerReadsItsArguments) {
  for (int opcode = kFirstCommandOpcode; opcode <= kLastCommandOpcode; ++opcode) {
    if (IsScanCommand(opcode)) continue;
    const CommandInfo& info = Command(opcode);
    for (int value : {0, 300}) {
      TestEngine t("y\n");
      t.SetColumns(80);
      t->state().SetVar(kMaxCarryVar, 5);
      const std::vector<int> arguments(static_cast<std::size_t>(info.arguments), value);
      RunCommand(t.engine(), CommandHandler(opcode), arguments);
      EXPECT_EQ(ArgumentsRead(t.engine()), info.arguments) << info.name << " with " << value;
    }
  }
}

}  // namespace
}  // namespace talework
