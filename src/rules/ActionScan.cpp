#include "rules/ActionScan.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "rules/ActionTableReader.h"
#include "rules/Conditions.h"
#include "rules/Dispatch.h"
#include "rules/Trace.h"
#include "text/Printer.h"

namespace talework {
namespace {

// Where the scan goes next: the numbered steps of the scan as a small state machine.
enum class Next {
  ReadRule,  // read the rule after ScanPos
  SkipRule,  // pass over the current rule (or go on after it)
  EndScan,   // act on a pending request, else reply and end
  Return,
};

Int16 Verb(const Engine& engine) {
  return engine.parser.command.Verb;
}

void StartScan(Engine& engine) {
  ScanState& scan = engine.scan;
  scan.CommandDone = false;
  engine.turn.NotUnderstood = true;
  engine.state().SetFlag(kRuleFailedFlag, kFalse);
  scan.LoopDepth = 0;
  scan.ContinueMode = false;
  scan.LoopBreak = false;
  scan.ScanRequest = kScanNone;
  scan.LoopPushPending = false;
  scan.RuleNumber = -1;
  scan.ScanPos = -1;
  scan.RulesRead = 0;
  scan.IntegersRead = 0;
  scan.BytesPrinted = 0;
  scan.FileCommands = 0;
  // The memo lets a command-mode scan start past the automatic rules at the front.
  if (Verb(engine) != 0 && scan.VerbRulesStart != 0) {
    scan.ScanPos = scan.VerbRulesStart;
    scan.RuleNumber = scan.VerbRulesNumber;
  }
}

// The chance test of automatic rules: a draw from 1 to 100 against the rule's percentage.
bool ChancePasses(Engine& engine, Int16 percent) {
  return RandomBelow(engine.host.random, 100) + 1 <= percent;
}

// After the rule's words matched: its conditions, and its commands when they pass.
Next RunRule(Engine& engine, int header) {
  ScanState& scan = engine.scan;
  engine.turn.NotUnderstood = false;
  TraceRuleMatched(engine);
  if (!EvaluateConditions(engine)) {
    engine.state().SetFlag(kRuleFailedFlag, kTrue);
    return Next::SkipRule;
  }
  TraceDid(engine);
  scan.CommandDone = true;
  const int commandLength = (header & 15) + 1;
  switch (ExecuteCommands(engine, commandLength)) {
    case CommandsEnd::Finished:
      return Verb(engine) != 0 && !scan.ContinueMode ? Next::EndScan : Next::SkipRule;
    case CommandsEnd::Restart:
      return Next::EndScan;
    case CommandsEnd::LoopBack:
      return Next::ReadRule;
    case CommandsEnd::Leave:
      return Next::Return;
  }
  return Next::Return;
}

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

// In a command-mode scan, passes over the rules for other verbs in one tight loop: for each
// it does what ReadRule and SkipRule do for such a rule (the counters, the memo of where
// the verb rules begin), reading the table directly. It stops before a rule for the command's
// verb, or one the guards would halt on, which ReadRule then reads as usual. True when the
// end of the table was reached.
bool PassOtherVerbRules(Engine& engine) {
  ScanState& scan = engine.scan;
  const ScanLimits& limits = scan.Limits;
  // Nothing printed and no file reached while rules are passed over: those two guards are
  // checked once. A rule a guard would halt on is left to ReadRule, which halts as usual.
  if (scan.BytesPrinted > limits.BytesPrinted || scan.FileCommands > limits.FileCommands) return false;
  const TableView table(engine.db());
  const Int16 wanted = Verb(engine);
  // The counters are kept in locals in the loop and stored once at the end.
  int pos = scan.ScanPos;
  int ruleNumber = scan.RuleNumber;
  long rulesRead = scan.RulesRead;
  long integersRead = scan.IntegersRead;
  int ruleStart = scan.RuleStart;
  bool atEnd = false;
  while (rulesRead + 1 <= limits.Rules && integersRead <= limits.Integers) {
    int verbIntegers = 0;
    int nounIntegers = 0;
    const Int16 verb = table.Value(pos + 2, verbIntegers);
    if (verb == wanted) break;
    table.Value(pos + 2 + verbIntegers, nounIntegers);
    ruleStart = pos + 1;
    ++ruleNumber;
    ++rulesRead;
    // Read once by ReadRule and once more by SkipRule.
    integersRead += 2 * (verbIntegers + nounIntegers);
    if (scan.VerbRulesStart == 0 && verb != 0) {
      scan.VerbRulesStart = ruleStart - 1;
      scan.VerbRulesNumber = ruleNumber - 1;
    }
    pos = table.EndOfRule(ruleStart, verbIntegers + nounIntegers);
    if (table.Last() <= pos) {
      atEnd = true;
      break;
    }
  }
  scan.ScanPos = pos;
  scan.RuleNumber = ruleNumber;
  scan.RulesRead = rulesRead;
  scan.IntegersRead = integersRead;
  scan.RuleStart = ruleStart;
  return atEnd;
}

// Which guard of a scan that does not end the scan has passed, counting the rule now read;
// nothing while all hold. Checked once per rule: a single rule reads at most the table's
// length and runs at most 16 commands.
const char* GuardExceeded(ScanState& scan) {
  const ScanLimits& limits = scan.Limits;
  if (++scan.RulesRead > limits.Rules) return "read a hundred thousand rules";
  if (scan.IntegersRead > limits.Integers) return "read a million integers";
  if (scan.BytesPrinted > limits.BytesPrinted) return "printed a million bytes";
  if (scan.FileCommands > limits.FileCommands)
    return "ran more than 64 commands that reach files or pictures";
  return nullptr;
}

Next ReadRule(Engine& engine) {
  ScanState& scan = engine.scan;
  if (Verb(engine) != 0 && !scan.ContinueMode && !scan.LoopPushPending && PassOtherVerbRules(engine)) {
    return Next::EndScan;
  }
  ++scan.RuleNumber;
  scan.RuleStart = scan.ScanPos + 1;
  scan.ScanPos = scan.RuleStart;
  if (const char* reason = GuardExceeded(scan)) {
    HaltScan(engine, std::string("the rule scan ") + reason + " without ending, so the rules run in circles");
    return Next::Return;
  }
  if (scan.LoopPushPending) {
    PushLoop(scan, LoopEntry{scan.RuleStart - 1, scan.RuleNumber - 1});
    scan.LoopPushPending = false;
  }
  const int header = IntegerAt(engine, scan.ScanPos);
  const Int16 verb = ReadValue(engine);
  const Int16 noun = ReadValue(engine);
  if (scan.VerbRulesStart == 0 && verb != 0) {
    scan.VerbRulesStart = scan.RuleStart - 1;
    scan.VerbRulesNumber = scan.RuleNumber - 1;
  }
  const bool automatic = Verb(engine) == 0;
  bool continuation = false;
  if (scan.ContinueMode) {
    continuation = (automatic && verb == 0 && noun == 0) || (!automatic && verb == 0);
    if (!continuation) {
      scan.ContinueMode = false;
      if (!automatic) return Next::EndScan;
    }
  }
  if (!continuation) {
    if (automatic && verb != 0) return Next::Return;
    if (verb != Verb(engine)) return Next::SkipRule;
  }
  if ((automatic && !scan.ContinueMode) || (verb == 0 && noun != 0)) {
    if (!ChancePasses(engine, noun)) return Next::SkipRule;
  } else if (noun != 0 && noun != engine.parser.command.Noun) {
    return Next::SkipRule;
  }
  scan.MatchEnd = scan.ScanPos + header / 16;
  if (!automatic && !scan.ContinueMode && !MatchTest(engine)) return Next::SkipRule;
  while (scan.ScanPos < scan.MatchEnd && !PastTableEnd(engine)) ReadInteger(engine);
  return RunRule(engine, header);
}

Next GoOnAfterRule(Engine& engine) {
  SkipRule(engine);
  return engine.db().LastActionIndex > engine.scan.ScanPos ? Next::ReadRule : Next::EndScan;
}

void Reply(Engine& engine, std::string_view reply) {
  engine.state().SetFlag(kFailedFlag, kTrue);
  PrintWrapped(engine, reply);
  EndLine(engine);
  DiscardRest(engine);
}

Next EndScan(Engine& engine) {
  ScanState& scan = engine.scan;
  if (scan.ScanRequest == kScanContinue) {
    scan.ScanRequest = kScanNone;
    return Next::SkipRule;
  }
  if (scan.ScanRequest == kScanRestart) {
    scan.ScanRequest = kScanNone;
    scan.RuleNumber = -1;
    scan.ScanPos = -1;
    return Next::ReadRule;
  }
  if (Verb(engine) == 0) return Next::Return;
  if (engine.turn.NotUnderstood) {
    Reply(engine, "I didn't completely understand your commmand.");
  } else if (!scan.CommandDone) {
    Reply(engine, "I can't do that yet.");
  }
  return Next::Return;
}

}  // namespace

void ActionScan(Engine& engine) {
  StartScan(engine);
  Next next = Next::ReadRule;
  while (next != Next::Return) {
    switch (next) {
      case Next::ReadRule:
        next = ReadRule(engine);
        break;
      case Next::SkipRule:
        next = GoOnAfterRule(engine);
        break;
      case Next::EndScan:
        next = EndScan(engine);
        break;
      case Next::Return:
        break;
    }
  }
}

MatchItem ReadMatchItem(Engine& engine) {
  const Int16 v = ReadInteger(engine);
  return MatchItem{(v & 192) / 64, v & 63};
}

void SkipRule(Engine& engine) {
  ScanState& scan = engine.scan;
  const TableView table(engine.db());
  int verbIntegers = 0;
  int nounIntegers = 0;
  table.Value(scan.RuleStart + 1, verbIntegers);
  table.Value(scan.RuleStart + 1 + verbIntegers, nounIntegers);
  scan.IntegersRead += verbIntegers + nounIntegers;
  scan.ScanPos = table.EndOfRule(scan.RuleStart, verbIntegers + nounIntegers);
}

}  // namespace talework
