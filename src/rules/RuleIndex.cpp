#include "rules/RuleIndex.h"

namespace talework {
namespace {

// Follows the rules from index 0 as the scan passes over them. A table with more rules than
// the index holds (only a malformed one could) is left unindexed.
void BuildRuleIndex(RuleIndex& index, const Database& db) {
  const TableView table(db);
  index.requested = false;
  index.built = false;
  index.count = 0;
  index.lastFound = 0;
  index.lastActionIndex = db.LastActionIndex;
  int pos = -1;
  for (;;) {
    if (index.count == kMaxIndexedRules) return;
    const int ruleStart = pos + 1;
    int verbIntegers = 0;
    int nounIntegers = 0;
    const Int16 verb = table.Value(ruleStart + 1, verbIntegers);
    table.Value(ruleStart + 1 + verbIntegers, nounIntegers);
    pos = table.EndOfRule(ruleStart, verbIntegers + nounIntegers);
    const auto i = static_cast<std::size_t>(index.count++);
    index.start[i] = static_cast<Int16>(ruleStart);
    index.end[i] = static_cast<Int16>(pos);
    index.verb[i] = verb;
    index.valueIntegers[i] = static_cast<std::uint8_t>(verbIntegers + nounIntegers);
    if (table.Last() <= pos) break;
  }
  index.built = true;
}

}  // namespace

int FindIndexedRule(RuleIndex& index, const Database& db, int ruleStart, bool build) {
  if (index.requested && build) BuildRuleIndex(index, db);
  if (!index.built || index.lastActionIndex != db.LastActionIndex) return -1;
  // The rule found last again, or else a search: the starts rise.
  if (index.start[static_cast<std::size_t>(index.lastFound)] == ruleStart) return index.lastFound;
  int low = 0;
  int high = index.count - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int at = index.start[static_cast<std::size_t>(middle)];
    if (at == ruleStart) return index.lastFound = middle;
    if (at < ruleStart) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return -1;
}

}  // namespace talework
