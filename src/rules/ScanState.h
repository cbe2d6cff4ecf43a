#pragma once
// The state of one scan of the action table, and the memo of where the rules with a verb
// begin, which survives from scan to scan.

#include <array>

#include "world/World.h"

namespace talework {

constexpr Int16 kScanNone = 0;
constexpr Int16 kScanContinue = -1;
constexpr Int16 kScanRestart = -2;
constexpr int kLoopStackSize = 11;

struct LoopEntry {
  int position = 0;    // the index just before the loop's first rule header
  int ruleNumber = 0;  // that rule's number - 1
};

struct ScanState {
  int ScanPos = -1;  // index of the last action-table integer read
  int RuleStart = 0;
  int RuleNumber = -1;
  int VerbRulesStart = 0;  // 0: not yet known
  int VerbRulesNumber = 0;
  bool ContinueMode = false;
  Int16 ScanRequest = kScanNone;
  std::array<LoopEntry, kLoopStackSize> LoopStack{};
  int LoopDepth = 0;
  bool LoopPushPending = false;
  bool LoopBreak = false;
  bool CommandDone = false;
  int MatchEnd = 0;
  int CommandEnd = 0;
  // The three readings of the last fetched command argument.
  Int16 ArgRaw = 0;
  Int16 ArgItem = 0;
  Int16 ArgWord = 0;
};

}  // namespace talework
