#pragma once
// The scan of the action table, which selects the rules that answer a command.
//
// Table layout. Rules are stored back to back from index 0, each integer a byte value:
//   header H        match length H DIV 16, command length (H AND 15) + 1
//   verb, noun      encoded values; verb 0 marks an automatic or continuation rule, whose
//                   noun field is then its chance in percent (0 for a continuation rule)
//   match area      match-length integers: preposition, participle and adverb items
//   conditions      condition words of two integers, bit 7 marking the last (Conditions.h)
//   commands        command-length integers (commands/Dispatch.h)
//
// In command mode (Verb non-zero) the first rule whose words match and whose conditions
// pass runs and the scan ends; in automatic mode (Verb 0) every automatic rule whose
// chance and conditions pass runs, until the first rule that has a verb.

namespace talework {

struct Engine;

// A match item: kind in bits 6 and 7 (3 preposition, 2 participle followed by the second
// noun as an encoded value, 1 adverb, 0 nothing), value in bits 0 to 5 (0 any, 1 only when
// the command has none, else the word number).
struct MatchItem {
  int kind = 0;
  int value = 0;
};

constexpr int kPrepItem = 3;
constexpr int kPartpItem = 2;
constexpr int kAdverbItem = 1;

// How a scan ended: Refused after one of the scan's own replies to a command (it did not
// understand, or no rule could do it yet), when the rest of the typed line is to be dropped.
enum class ScanEnd { Done, Refused };

// How the execution of a rule's commands ended.
enum class CommandsEnd {
  Finished,  // the area is used up, or a handler ended the rule
  Restart,   // RestartScan: the scan starts again from the front of the table
  LoopBack,  // EndLoop: ScanPos and RuleNumber are set, the scan reads the loop's first rule
  Leave,     // the scan is left for good (engine.outcome says why)
};

// Runs the command area of the rule whose conditions just passed, ScanPos on the last integer
// of its last condition word and `commandLength` the integers in the area. The commands sit
// above the rules, so the scan is given this by its caller: in play the command dispatch,
// ExecuteCommands (commands/Dispatch.h).
using CommandRunner = CommandsEnd (*)(Engine& engine, int commandLength);

// One scan of the action table for the current command, running the commands of the rules
// that pass with `runCommands`; the two replies when nothing could be done in command mode.
ScanEnd ActionScan(Engine& engine, CommandRunner runCommands);

// Reads one match item at ScanPos + 1.
MatchItem ReadMatchItem(Engine& engine);

// From RuleStart, moves ScanPos onto the last integer of the current rule.
void SkipRule(Engine& engine);

// The match test of the rule's prepositions, participles and adverbs against the command,
// ScanPos on the rule's noun and MatchEnd on the last integer of its match area.
bool MatchTest(Engine& engine);

}  // namespace talework
