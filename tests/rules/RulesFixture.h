#pragma once
// A small world for the rule-engine tests: messages "m0" to "m59", rooms 1 to 12 with the
// player in room 7, a few items, and an action table assembled from readable rules.

#include <string>
#include <vector>

#include "rules/ActionScan.h"
#include "support/DatabaseText.h"
#include "support/RuleAssembler.h"
#include "support/TestEngine.h"

namespace talework::test {

class RulesFixture {
 public:
  explicit RulesFixture(const std::string& input = "");

  // Loads the database with `rules` as its action table.
  void Load(const std::vector<Rule>& rules);
  // Loads raw action-table integers.
  void LoadIntegers(const std::vector<int>& actions);
  // Runs one scan for the command verb, noun (verb 0: the automatic pass).
  void Scan(int verb, int noun = 0);
  ParsedCommand& command() { return t->parser.command; }
  GameState& state() { return t->state(); }
  // All screen rows written so far (ends the screen: call once, at the end).
  std::string Output() { return t.Output(); }

  TestEngine t;
  DatabaseText d;
};

}  // namespace talework::test
