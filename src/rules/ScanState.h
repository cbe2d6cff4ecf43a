#pragma once
// The state of one scan of the action table, and the memo of where the rules with a verb
// begin, which survives from scan to scan.

#include <algorithm>
#include <array>
#include <optional>

#include "world/World.h"

namespace talework {

constexpr Int16 kScanNone = 0;
constexpr Int16 kScanContinue = -1;
constexpr Int16 kScanRestart = -2;
constexpr int kLoopStackSize = 11;
// A scan that reads this many rules without ending is taken to run in circles (an
// unconditional RestartScan, a loop that never ends) and halts the game. A well-formed
// table of 7001 integers holds at most about 1400 rules, so no sound scan comes near it.
constexpr long kMaxRulesPerScan = 1000000;
// The same for integers read: a rule whose conditions fill the table and which restarts the
// scan would need hours to reach a million rules. Ten million integers are some 1400
// readings of a full table, far beyond a sound scan, and a few seconds of work at most.
constexpr long kMaxIntegersPerScan = 10000000;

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
  // LoopStack[0 .. LoopDepth - 1], the top last. A push onto a full stack drops the oldest
  // entry, so the 11 innermost loops go on working; a pop from an empty stack removes nothing.
  std::array<LoopEntry, kLoopStackSize> LoopStack{};
  int LoopDepth = 0;
  bool LoopPushPending = false;
  bool LoopBreak = false;
  bool CommandDone = false;
  int MatchEnd = 0;
  long RulesRead = 0;     // rules read in this scan, for the guard kMaxRulesPerScan
  long IntegersRead = 0;  // integers read in this scan, for the guard kMaxIntegersPerScan
  int CommandEnd = 0;
  // The three readings of the last fetched command argument.
  Int16 ArgRaw = 0;
  Int16 ArgItem = 0;
  Int16 ArgWord = 0;
};

// Pushes a loop start; on a full stack the oldest entry is dropped to make room.
inline void PushLoop(ScanState& scan, LoopEntry entry) {
  if (scan.LoopDepth == kLoopStackSize) {
    std::rotate(scan.LoopStack.begin(), scan.LoopStack.begin() + 1, scan.LoopStack.end());
    --scan.LoopDepth;
  }
  scan.LoopStack[static_cast<std::size_t>(scan.LoopDepth++)] = entry;
}

// Removes and returns the top loop start; nothing when no loop is open.
inline std::optional<LoopEntry> PopLoop(ScanState& scan) {
  if (scan.LoopDepth == 0) return std::nullopt;
  return scan.LoopStack[static_cast<std::size_t>(--scan.LoopDepth)];
}

}  // namespace talework
