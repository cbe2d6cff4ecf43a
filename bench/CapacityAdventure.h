#pragma once
// A database whose tables are all full, for benchmarks: the most a database can hold, so
// loading, parsing and scanning are measured at their worst. It is generated here rather
// than committed (the file is some 60 KB).
//
// The game behind it is small but playable with the same commands as the bundled game:
// 20 automatic rules at the front of the table (the opening question, the room
// description after a move, and rules that test and do nothing), then rules for verbs
// nobody types, filling the table, and at its very end the rules for EAST, WEST, INVENTORY
// and LOOK. So every command a script types matches only one of the last rules.

#include <string>
#include <vector>

#include "support/DatabaseText.h"
#include "support/RuleAssembler.h"

namespace talework::bench {

// The verbs the last rules answer; the others are VERB9 to VERB200.
enum CapacityVerb { kEast = 3, kWest = 4, kLook = 7, kInventory = 8 };

// The rules of the capacity database, for a benchmark that builds tables of other sizes:
// `automatic` automatic rules, then rules for untyped verbs up to `integers` integers in
// all, the last of them for LOOK (which sets a flag instead of printing unless
// `lookPrints`, so that a scan benchmark measures the scan). Throws std::invalid_argument
// when that does not fit.
std::vector<int> CapacityRules(int integers, int automatic, bool lookPrints = true);

// The whole database text: every table at its capacity.
test::DatabaseText CapacityAdventure();

}  // namespace talework::bench
