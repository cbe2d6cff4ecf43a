#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "commands/CommandTable.h"
#include "support/CommandArgs.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

using test::ArgumentsRead;
using test::RunCommand;
using test::TestEngine;

// The scan-control and loop commands, which are tested with the scan.
bool IsScanCommand(std::string_view name) {
  for (std::string_view scan :
       {"Rephrase", "EndContinue", "BeginContinue", "CancelScanRequest", "RestartScan", "BeginLoop",
        "EndLoop", "ExitLoop", "BreakLoop", "ContinueScan", "MarkUnderstood", "MarkDone", "SaveCommand",
        "RestoreCommand", "ResetLoops"}) {
    if (name == scan) return true;
  }
  return false;
}

// Every rule's command area is read right only when each handler reads exactly the number of
// arguments its row gives, large (two-integer) values included.
TEST(CommandArgumentsTest, EveryHandlerReadsItsArguments) {
  for (const CommandRow& command : kCommands) {
    if (IsScanCommand(command.name)) continue;
    for (int value : {0, 300}) {
      TestEngine t("A\n");  // answers the save area question and GameOver alike
      t.SetColumns(80);
      t->state().SetVar(kMaxCarryVar, 5);
      const std::vector<int> arguments(static_cast<std::size_t>(command.arguments), value);
      RunCommand(t.engine(), command, arguments);
      EXPECT_EQ(ArgumentsRead(t.engine()), command.arguments) << command.name << " with " << value;
    }
  }
}

}  // namespace
}  // namespace talework
