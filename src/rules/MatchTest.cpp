// The match test of a rule's prepositions, participles and adverbs. It is kept step for
// step as the engine has always run it, with its consequences: a rule without preposition
// items accepts any preposition; a rule without participle items accepts only commands
// without a participle and never examines its adverb items; adverb items are examined only
// after a participle item has matched; and when the item read right after a matching second
// noun is the area's last integer, it is not examined.

#include "engine/Engine.h"
#include "rules/ActionScan.h"
#include "rules/ActionTableReader.h"

namespace talework {
namespace {

enum class Step { P3, P4, Q1, Q2, Q3, Q4, Q5, R1, R2, R3, R4, Fail, Succeed };

// The area is used up. Beyond MatchEnd (a malformed area whose items overrun it) or beyond
// the table counts as used up too, so the test always ends.
bool Exhausted(const Engine& engine) {
  return engine.scan.ScanPos >= engine.scan.MatchEnd || PastTableEnd(engine);
}

// An item value against the command's word: 0 any, 1 none typed, else that word.
bool Accepts(int value, Int16 word) {
  return value == 0 || (value == 1 && word == 0) || value == word;
}

struct MatchRun {
  Engine& engine;
  const ParsedCommand& command;
  MatchItem item{};  // the current item

  void Read() { item = ReadMatchItem(engine); }
  bool Done() const { return Exhausted(engine); }

  Step Prepositions() {  // P1, P2
    if (Done()) return Step::Q1;
    Read();
    return item.kind == kPrepItem ? Step::P3 : Step::Q1;
  }

  Step Run(Step step) {
    switch (step) {
      case Step::P3:
        return Accepts(item.value, command.Prep) ? Step::Q1 : Step::P4;
      case Step::P4:
        if (Done()) return Step::Fail;
        Read();
        return item.kind == kPrepItem ? Step::P3 : Step::Fail;
      case Step::Q1:
        if (Done()) return command.Partp == 0 ? Step::R1 : Step::Fail;
        return Step::Q2;
      case Step::Q2:
        while (item.kind != kPartpItem) {
          if (Done()) return Step::Q1;
          Read();
        }
        return Step::Q3;
      case Step::Q3:
        if (item.value == 0) return Step::Q4;
        if (item.value == 1 && command.Partp == 0) return Step::R1;  // its second noun stays unread
        if (item.value == command.Partp) return Step::Q4;
        ReadValue(engine);
        return Step::Q5;
      case Step::Q4: {
        const Int16 noun2 = ReadValue(engine);
        if (noun2 != 0 && noun2 != command.Noun2) return Step::Q5;
        if (!Done()) Read();
        return Step::R1;
      }
      case Step::Q5:
        if (Done()) return Step::Fail;
        Read();
        return Step::Q2;
      case Step::R1:
        return Done() ? Step::Succeed : Step::R2;
      case Step::R2:
        while (item.kind != kAdverbItem) {
          if (item.kind == kPartpItem) ReadValue(engine);
          if (Done()) return Step::Succeed;
          Read();
        }
        return Step::R3;
      case Step::R3:
        return Accepts(item.value, command.Adverb) ? Step::Succeed : Step::R4;
      case Step::R4:
        if (Done()) return Step::Fail;
        Read();
        return Step::R2;
      case Step::Fail:
      case Step::Succeed:
        break;
    }
    return step;
  }
};

}  // namespace

bool MatchTest(Engine& engine) {
  MatchRun run{engine, engine.parser.command};
  Step step = run.Prepositions();
  while (step != Step::Fail && step != Step::Succeed) step = run.Run(step);
  return step == Step::Succeed;
}

}  // namespace talework
