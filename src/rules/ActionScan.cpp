#include "rules/ActionScan.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "rules/ActionTableReader.h"
#include "rules/Conditions.h"
#include "rules/RuleIndex.h"
#include "rules/ScanHalt.h"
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
  Refused,  // return after one of the scan's own replies
};

Int16 Verb(const Engine& engine) {
  return engine.parser.command.Verb;
}

// What this scan has printed so far, for its guard.
long long BytesPrintedInScan(const Engine& engine) {
  return engine.bytesPrinted - engine.scan.BytesPrintedBefore;
}

void StartScan(Engine& engine) {
  ScanState& scan = engine.scan;
  // Made afresh in place: an assignment would build the fresh value aside and copy it.
  std::destroy_at(&scan);
  std::construct_at(&scan);
  scan.BytesPrintedBefore = engine.bytesPrinted;
  engine.state().SetFlag(kRuleFailedFlag, kFalse);
  // The memo lets a command-mode scan start past the automatic rules at the front.
  if (const VerbRulesMemo& memo = engine.game.verbRules; Verb(engine) != 0 && memo.Start != 0) {
    scan.ScanPos = memo.Start;
    scan.RuleNumber = memo.Number;
  }
}

// The chance test of automatic rules: a draw from 1 to 100 against the rule's percentage.
bool ChancePasses(Engine& engine, Int16 percent) {
  return RandomBelow(engine.host.random, 100) + 1 <= percent;
}

// After the rule's words matched: its conditions, and its commands when they pass.
Next RunRule(Engine& engine, int header, CommandRunner runCommands) {
  ScanState& scan = engine.scan;
  scan.NotUnderstood = false;
  TraceRuleMatched(engine);
  if (!EvaluateConditions(engine)) {
    engine.state().SetFlag(kRuleFailedFlag, kTrue);
    return Next::SkipRule;
  }
  TraceDid(engine);
  scan.CommandDone = true;
  const int commandLength = (header & 15) + 1;
  switch (runCommands(engine, commandLength)) {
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

// The counters of the scan while PassOtherVerbRules runs, kept in locals and stored once.
struct PassCounters {
  int pos = 0;  // ScanPos
  int ruleNumber = 0;
  long rulesRead = 0;
  long integersRead = 0;
  int ruleStart = 0;
  bool atEnd = false;

  explicit PassCounters(const ScanState& scan)
      : pos(scan.ScanPos),
        ruleNumber(scan.RuleNumber),
        rulesRead(scan.RulesRead),
        integersRead(scan.IntegersRead),
        ruleStart(scan.RuleStart) {}
  // A rule a guard would halt on is left to ReadRule, which halts as usual.
  bool GuardsHold(const ScanLimits& limits) const {
    return rulesRead + 1 <= limits.Rules && integersRead <= limits.Integers;
  }
  // What ReadRule and SkipRule count for a rule of another verb, and the memo of where the
  // verb rules begin. True when the end of the table is reached.
  bool Pass(VerbRulesMemo& memo, int start, Int16 verb, int valueIntegers, int end, int last) {
    ruleStart = start;
    ++ruleNumber;
    ++rulesRead;
    // Read once by ReadRule and once more by SkipRule.
    integersRead += 2 * valueIntegers;
    if (memo.Start == 0 && verb != 0) {
      memo.Start = ruleStart - 1;
      memo.Number = ruleNumber - 1;
    }
    pos = end;
    atEnd = last <= pos;
    return atEnd;
  }
  void Store(ScanState& scan) const {
    scan.ScanPos = pos;
    scan.RuleNumber = ruleNumber;
    scan.RulesRead = rulesRead;
    scan.IntegersRead = integersRead;
    scan.RuleStart = ruleStart;
  }
};

// In a command-mode scan, passes over the rules for other verbs in one tight loop: for each
// it does what ReadRule and SkipRule do for such a rule (the counters, the memo of where
// the verb rules begin), from the rule index or else reading the table directly. It stops
// before a rule for the command's verb, or one the guards would halt on, which ReadRule then
// reads as usual. True when the end of the table was reached.
bool PassOtherVerbRules(Engine& engine) {
  ScanState& scan = engine.scan;
  const ScanLimits& limits = engine.settings.ScanGuards;
  // Nothing is printed and no file reached while rules are passed over: those two guards are
  // checked once.
  if (BytesPrintedInScan(engine) > limits.BytesPrinted || scan.FileCommands > limits.FileCommands)
    return false;
  const Database& db = engine.db();
  const Int16 wanted = Verb(engine);
  PassCounters c(scan);
  VerbRulesMemo& memo = engine.game.verbRules;
  RuleIndex& index = engine.ruleIndex;
  const int rule = IndexedRule(index, db, c.pos + 1, true);
  if (rule >= 0) {
    for (auto i = static_cast<std::size_t>(rule);
         i < static_cast<std::size_t>(index.count) && c.GuardsHold(limits); ++i) {
      if (index.verb[i] == wanted) break;
      if (c.Pass(memo, index.start[i], index.verb[i], index.valueIntegers[i], index.end[i],
                 db.LastActionIndex))
        break;
    }
  } else {
    const TableView table(db);
    while (c.GuardsHold(limits)) {
      int verbIntegers = 0;
      int nounIntegers = 0;
      const Int16 verb = table.Value(c.pos + 2, verbIntegers);
      if (verb == wanted) break;
      table.Value(c.pos + 2 + verbIntegers, nounIntegers);
      const int start = c.pos + 1;
      const int end = table.EndOfRule(start, verbIntegers + nounIntegers);
      if (c.Pass(memo, start, verb, verbIntegers + nounIntegers, end, table.Last())) break;
    }
  }
  c.Store(scan);
  return c.atEnd;
}

// Which guard of a scan that does not end the scan has passed, counting the rule now read;
// nothing while all hold. Checked once per rule: a single rule reads at most the table's
// length and runs at most 16 commands.
const char* GuardExceeded(Engine& engine) {
  ScanState& scan = engine.scan;
  const ScanLimits& limits = engine.settings.ScanGuards;
  if (++scan.RulesRead > limits.Rules) return "read a hundred thousand rules";
  if (scan.IntegersRead > limits.Integers) return "read a million integers";
  if (BytesPrintedInScan(engine) > limits.BytesPrinted) return "printed a million bytes";
  if (scan.FileCommands > limits.FileCommands)
    return "ran more than 64 commands that reach files or pictures";
  return nullptr;
}

Next ReadRule(Engine& engine, CommandRunner runCommands) {
  ScanState& scan = engine.scan;
  if (Verb(engine) != 0 && !scan.ContinueMode && !scan.LoopPushPending && PassOtherVerbRules(engine)) {
    return Next::EndScan;
  }
  ++scan.RuleNumber;
  scan.RuleStart = scan.ScanPos + 1;
  scan.ScanPos = scan.RuleStart;
  if (const char* reason = GuardExceeded(engine)) {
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
  if (VerbRulesMemo& memo = engine.game.verbRules; memo.Start == 0 && verb != 0) {
    memo.Start = scan.RuleStart - 1;
    memo.Number = scan.RuleNumber - 1;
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
  return RunRule(engine, header, runCommands);
}

Next GoOnAfterRule(Engine& engine) {
  SkipRule(engine);
  return engine.db().LastActionIndex > engine.scan.ScanPos ? Next::ReadRule : Next::EndScan;
}

// One of the scan's own replies: the command fails, and the scan's caller drops the rest of
// the typed line.
Next Reply(Engine& engine, std::string_view reply) {
  engine.state().SetFlag(kFailedFlag, kTrue);
  PrintWrapped(engine, reply);
  EndLine(engine);
  return Next::Refused;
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
  if (scan.NotUnderstood) return Reply(engine, "I didn't completely understand your commmand.");
  if (!scan.CommandDone) return Reply(engine, "I can't do that yet.");
  return Next::Return;
}

}  // namespace

ScanEnd ActionScan(Engine& engine, CommandRunner runCommands) {
  StartScan(engine);
  Next next = Next::ReadRule;
  while (next != Next::Return && next != Next::Refused) {
    switch (next) {
      case Next::ReadRule:
        next = ReadRule(engine, runCommands);
        break;
      case Next::SkipRule:
        next = GoOnAfterRule(engine);
        break;
      case Next::EndScan:
        next = EndScan(engine);
        break;
      case Next::Return:
      case Next::Refused:
        break;
    }
  }
  return next == Next::Refused ? ScanEnd::Refused : ScanEnd::Done;
}

MatchItem ReadMatchItem(Engine& engine) {
  const Int16 v = ReadInteger(engine);
  return MatchItem{(v & 192) / 64, v & 63};
}

void SkipRule(Engine& engine) {
  ScanState& scan = engine.scan;
  RuleIndex& index = engine.ruleIndex;
  if (const int rule = IndexedRule(index, engine.db(), scan.RuleStart, false); rule >= 0) {
    const auto i = static_cast<std::size_t>(rule);
    scan.IntegersRead += index.valueIntegers[i];
    scan.ScanPos = index.end[i];
    return;
  }
  const TableView table(engine.db());
  int verbIntegers = 0;
  int nounIntegers = 0;
  table.Value(scan.RuleStart + 1, verbIntegers);
  table.Value(scan.RuleStart + 1 + verbIntegers, nounIntegers);
  scan.IntegersRead += verbIntegers + nounIntegers;
  scan.ScanPos = table.EndOfRule(scan.RuleStart, verbIntegers + nounIntegers);
}

}  // namespace talework
