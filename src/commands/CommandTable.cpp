// The opcode rows checked once, when the engine is compiled: a row left out or a name given
// twice would make the compiler and the decompiler disagree with the engine.

#include "commands/CommandTable.h"

#include "commands/SpecialFunctions.h"
#include "rules/ConditionTable.h"

namespace talework {
namespace {

// Every row is named; no name is given twice, nor to a condition too, so that the source can
// name any opcode alone. (A row cannot be written without its handler.)
constexpr bool CommandRowsComplete() {
  for (const CommandRow& row : kCommands) {
    if (row.name.empty()) return false;
    if (CommandOpcode(row.name) != kFirstCommandOpcode + (&row - kCommands.data())) return false;
    if (ConditionOpcode(row.name) >= 0) return false;
  }
  return true;
}

// Every condition is named; no name is given twice.
constexpr bool ConditionRowsComplete() {
  for (const ConditionRow& row : kConditions) {
    if (row.name.empty()) return false;
    if (ConditionOpcode(row.name) != &row - kConditions.data()) return false;
  }
  return true;
}

// The sub-functions are numbered from 1 up, one after the other, each named once.
constexpr bool SpecialRowsComplete() {
  for (std::size_t i = 0; i < kSpecialFunctions.size(); ++i) {
    const SpecialFunction& row = kSpecialFunctions[i];
    if (row.number != static_cast<int>(i) + 1 || row.name.empty()) return false;
    if (SpecialValue(row.name) != row.number) return false;
  }
  return true;
}

static_assert(CommandRowsComplete());
static_assert(ConditionRowsComplete());
static_assert(SpecialRowsComplete());

}  // namespace
}  // namespace talework
