#pragma once
// Where each rule of the action table begins and ends, found once per database so that a
// scan passes over a rule without reading it again. The rules follow one another from index
// 0, each beginning after the last integer of the one before, so where the scan stands
// between two rules is always one of these places (a loop or a restart goes back to one).
//
// The index (engine/TableIndexes.h) is built when the first typed command's scan passes over
// the rules of other verbs (not at the start-up, whose automatic pass reads a few dozen rules
// once). What the scan counts and checks (rules and integers read, the guards, the memo of
// the first verb rule) is the same with an index or without.

#include <algorithm>

#include "engine/TableIndexes.h"
#include "world/World.h"

namespace talework {

// The table as the scan reads it: 0 outside 0 to LastActionIndex.
class TableView {
 public:
  explicit TableView(const Database& db) : table_(db.ActionTable.data()), last_(db.LastActionIndex) {}
  int Last() const { return last_; }
  Int16 At(int index) const {
    // One unsigned comparison also refuses a negative index; LastActionIndex is within the table.
    return static_cast<unsigned>(index) <= static_cast<unsigned>(last_) ? table_[index] : Int16{0};
  }
  // The encoded value that starts at `index`, and how many integers it took.
  Int16 Value(int index, int& integers) const {
    const Int16 v = At(index);
    if ((v & 128) == 0) {
      integers = 1;
      return v;
    }
    integers = 2;
    return Wrap16(((v & 127) << 8) | At(index + 1));
  }
  // Where ScanPos stands once the rule that starts at `ruleStart` has been passed over, as
  // SkipRule leaves it; `valueIntegers` is how many integers its verb and noun take.
  int EndOfRule(int ruleStart, int valueIntegers) const {
    const int header = At(ruleStart);
    // Reading moves ScanPos at most to one past the table's capacity.
    int pos = std::min(ruleStart + valueIntegers, kMaxActionIndex + 1) + header / 16 + 1;
    // The search for the last-condition mark stops at the end of the table.
    while (pos <= last_ && (At(pos) & 128) == 0) pos += 2;
    return pos + (header & 15) + 2;
  }

 private:
  const Int16* table_;
  int last_ = 0;
};

// The look-up of IndexedRule when the rule is not the one after the rule found last.
int FindIndexedRule(RuleIndex& index, const Database& db, int ruleStart, bool build);

// The number of the rule that begins at `ruleStart`, building the index first if it was
// asked for and `build` is true; -1 when there is no index or no rule begins there. Mostly
// the rule after the one found last, which is looked at first, here.
inline int IndexedRule(RuleIndex& index, const Database& db, int ruleStart, bool build) {
  const int next = index.lastFound + 1;
  if (index.built && next < index.count && index.start[static_cast<std::size_t>(next)] == ruleStart &&
      index.lastActionIndex == db.LastActionIndex) {
    return index.lastFound = next;
  }
  return FindIndexedRule(index, db, ruleStart, build);
}

}  // namespace talework
