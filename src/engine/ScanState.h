#pragma once
// The state of one scan of the action table, made afresh by each scan; the guards every scan
// is held to; and the memo of where the rules with a verb begin, which survives from scan to
// scan (the engine keeps it with the game, engine/GameSession.h).

#include <algorithm>
#include <array>
#include <optional>

#include "world/World.h"

namespace talework {

constexpr Int16 kScanNone = 0;
constexpr Int16 kScanContinue = -1;
constexpr Int16 kScanRestart = -2;
constexpr int kLoopStackSize = 11;
// The guards of a scan that does not end. A scan that goes past one of these limits is taken
// to run in circles (an unconditional RestartScan, a loop that never ends) and halts the game
// with a clear reason, so that one typed line costs well under a second whatever the table
// holds. A well-formed table of 7001 integers holds at most about 1400 rules, so a sound
// scan, loops and restarts included, stays far below each of them.
//
// Rules read: a hundred thousand are some 70 readings of the largest table.
constexpr long kMaxRulesPerScan = 100000;
// Integers read: a rule whose conditions fill the table and which restarts the scan reads
// thousands of integers per rule. A million are some 140 readings of a full table.
constexpr long kMaxIntegersPerScan = 1000000;
// Bytes printed (messages, descriptions and the trace): painting text into the picture
// mode's text window and paging it is by far the dearest thing a rule can do many times.
// A million bytes are hundreds of screens, far beyond a sound turn even with the trace on.
constexpr long kMaxBytesPrintedPerScan = 1000000;
// Commands that reach files or draw pictures (saving, restoring, showing pictures), each of
// which may read or write a file and decode pictures: a sound scan runs one or two.
constexpr long kMaxFileCommandsPerScan = 64;

// The guards in force; the fuzz targets lower them to test more tables a second.
struct ScanLimits {
  long Rules = kMaxRulesPerScan;
  long Integers = kMaxIntegersPerScan;
  long BytesPrinted = kMaxBytesPrintedPerScan;
  long FileCommands = kMaxFileCommandsPerScan;
};

struct LoopEntry {
  int position = 0;    // the index just before the loop's first rule header
  int ruleNumber = 0;  // that rule's number - 1
};

// Where the first rule with a verb begins, found by the first scan that reaches it, so that a
// command-mode scan starts past the automatic rules at the front.
struct VerbRulesMemo {
  int Start = 0;   // the index just before that rule; 0: not yet known
  int Number = 0;  // that rule's number - 1
};

struct ScanState {
  int ScanPos = -1;  // index of the last action-table integer read
  int RuleStart = 0;
  int RuleNumber = -1;
  // No rule has matched the command's words since the scan began or since a rule asked the
  // scan to go on: a command-mode scan that ends so replies that it did not understand.
  bool NotUnderstood = true;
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
  // What this scan has done so far, for the guards above.
  long RulesRead = 0;
  long IntegersRead = 0;
  long long BytesPrintedBefore = 0;  // Engine::bytesPrinted when the scan began
  long FileCommands = 0;
  int CommandEnd = 0;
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
