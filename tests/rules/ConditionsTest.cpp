/*
 * Evaluates condition lists written straight into the action table and checks the truth value that
 * comes back. Evaluate joins the pieces into integers, marks the last condition, resets the scan
 * position and calls EvaluateConditions, so no rule header or word matching is involved. The tests
 * go from single opcodes to logic modes and groups, then to the end mark and generic words. Cases
 * within a test share one fixture, so they also rely on each evaluation starting with fresh logic
 * modes.
 */
#include "rules/Conditions.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "rules/ConditionTable.h"
#include "rules/RulesFixture.h"

namespace talework {
namespace {

using test::Cond;
using test::Logic;
using test::Piece;
using test::RulesFixture;

// The fixture's world, with flags and variables for the tests: room 7; item 1 carried,
// 2 here, 3 in room 12, 4 nowhere, 5 here with attributes 6.
class ConditionsTest : public ::testing::Test {
 protected:
  // The values are picked so that a mix-up shows: variables 10 and 11 are equal and name room 12,
  // where item 3 lies, while variable 12 holds 3. The rule loaded first is only a placeholder,
  // since Evaluate overwrites the table.
  ConditionsTest() {
    f.Load({test::Rule{}});
    GameState& s = f.state();
    s.SetFlag(3, kTrue);
    s.SetFlag(5, 1);  // a stored value other than -1
    s.SetVar(10, 12);
    s.SetVar(11, 12);
    s.SetVar(12, 3);
    s.SetVar(kCounterVar, 5);
    s.SetVar(kNounItemVar, 3);
    s.SetVar(kNoun2ItemVar, 7);
    s.SetRoomField(12, kRoomTextField, 130);
    f.command().Noun = 1;
    Database& db = f.t->db();
    // A word list has commas at both ends, and # after a word marks it as a generic name. Noun 3
    // is thus also a WEAPON, which is noun 4's own word.
    db.NounWords[3] = ",SWORD,BLADE,WEAPON#,";
    db.NounWords[4] = ",WEAPON,";
    db.ItemNoun[5] = 3;
  }

  // Evaluates the condition words, the last-condition mark on the word at `markAt` (an
  // index into the integers; -1: the last word), with one command integer after them.
  bool Evaluate(const std::vector<Piece>& conditions, int markAt = -1) {
    // The list must not be empty, because the default mark is placed by counting back from its
    // end.
    std::vector<int> ints;
    for (const Piece& piece : conditions) ints.insert(ints.end(), piece.values.begin(), piece.values.end());
    // Each condition word is two integers, high one first, and the mark is the 128 bit of the high
    // one. Before the command integer is added, the last word therefore starts at size - 2.
    ints[static_cast<std::size_t>(markAt < 0 ? static_cast<int>(ints.size()) - 2 : markAt)] |= 128;
    ints.push_back(0);
    Database& db = f.t->db();
    for (std::size_t i = 0; i < ints.size(); ++i) db.ActionTable[i] = static_cast<Int16>(ints[i]);
    // Integers from a longer earlier list stay in the table; this index keeps them outside the
    // part that counts as loaded.
    db.LastActionIndex = static_cast<Int16>(ints.size() - 1);
    // Reading advances before it fetches, so -1 makes the evaluation begin at index 0.
    f.t->scan.ScanPos = -1;
    return EvaluateConditions(f.t.engine());
  }

  RulesFixture f;
};

TEST_F(ConditionsTest, EveryOpcode) {
  struct Case {
    Piece condition;
    bool expected;
    const char* note;
  };
  // Operands 998 and 999 depend on the opcode. Where an item is expected they stand for the values
  // of variables 30 and 31, here 3 and 7; InRoom takes 998 as a plain number; NounIs takes it as
  // the typed noun, here 1. FlagSet and FlagClear are not opposites: both hold for a stored 1,
  // because the clear test is a bitwise NOT.
  const Case cases[] = {
      {Cond("Always"), true, ""},
      {Cond("Carried", 1), true, ""},
      {Cond("Carried", 2), false, "here, not carried"},
      {Cond("Here", 2), true, ""},
      {Cond("Here", 1), false, ""},
      {Cond("Here", 998), false, "the item in variable 30 is in room 12"},
      {Cond("Present", 1), true, ""},
      {Cond("Present", 2), true, ""},
      {Cond("Present", 3), false, ""},
      {Cond("InRoom", 7), true, ""},
      {Cond("InRoom", 998), false, "raw: compares the room with 998"},
      {Cond("RoomTextIs", 10, 130), true, "room V(10) = 12"},
      {Cond("RoomTextIs", 10, 128), false, ""},
      {Cond("Cond6"), true, ""},
      {Cond("Cond7"), true, ""},
      {Cond("FlagSet", 3), true, ""},
      {Cond("FlagSet", 4), false, ""},
      {Cond("FlagSet", 998), true, "item reading: flag V(30) = 3"},
      {Cond("FlagSet", 5), true, "stored 1"},
      {Cond("FlagClear", 4), true, ""},
      {Cond("FlagClear", 3), false, ""},
      {Cond("FlagClear", 5), true, "NOT 1 is -2, non-zero"},
      {Cond("FlagSet", 64), false, "beyond the flags: reads 0"},
      {Cond("SomethingAt", 0), true, "0 asks whether anything is carried"},
      {Cond("SomethingAt", 12), true, ""},
      {Cond("SomethingAt", 11), false, ""},
      {Cond("Cond11"), true, ""},
      {Cond("Cond12"), true, ""},
      {Cond("Exists", 3), true, ""},
      {Cond("Exists", 4), false, ""},
      {Cond("Missing", 4), true, ""},
      {Cond("Missing", 1), false, ""},
      {Cond("Missing", 1000), true, "beyond the items: nowhere"},
      {Cond("CounterAtMost", 5), true, ""},
      {Cond("CounterAtMost", 4), false, ""},
      {Cond("CounterAbove", 4), true, ""},
      {Cond("CounterAbove", 5), false, ""},
      {Cond("VarsEqual", 10, 11), true, ""},
      {Cond("VarsEqual", 10, 12), false, ""},
      {Cond("VarAboveVar", 10, 12), true, ""},
      {Cond("VarAboveVar", 12, 10), false, ""},
      {Cond("CounterIs", 5), true, ""},
      {Cond("CounterIs", 6), false, ""},
      {Cond("VarIs", 10, 12), true, ""},
      {Cond("VarIs", 10, 13), false, ""},
      {Cond("VarAtLeast", 10, 12), true, ""},
      {Cond("VarAtLeast", 10, 13), false, ""},
      {Cond("VarZero", 13), true, ""},
      {Cond("VarZero", 10), false, ""},
      {Cond("ItemInVarRoom", 3, 10), true, ""},
      {Cond("ItemInVarRoom", 2, 10), false, ""},
      {Cond("Cond24"), true, ""},
      {Cond("Cond25"), true, ""},
      {Cond("ItemAt", 2, 7), true, ""},
      {Cond("ItemAt", 2, 999), true, "item reading of the second: V(31) = 7"},
      {Cond("ItemAt", 3, 7), false, ""},
      {Cond("Cond27"), true, ""},
      {Cond("NounIs", 998, 1), true, ""},
      {Cond("NounIs", 998, 2), false, ""},
      {Cond("ItemNounIs", 1, 1), true, ""},
      {Cond("ItemNounIs", 2, 1), false, ""},
      {Cond("ItemHasAttr", 5, 2), true, ""},
      {Cond("ItemHasAttr", 5, 1), false, ""},
      {Cond("Logic", kLogicNegateNone), true, "no test"},
  };
  for (const Case& c : cases) {
    // The opcode is the low five bits of the first word, needed here only to name the condition in
    // a failure message. For Here with 998 the word is 31938, and 31938 & 31 = 2.
    const int opcode = (c.condition.values[0] * 256 + c.condition.values[1]) & 31;
    EXPECT_EQ(Evaluate({c.condition}), c.expected) << Condition(opcode).name << " " << c.note;
  }
}

TEST_F(ConditionsTest, LogicModesAndGroups) {
  struct Case {
    std::vector<Piece> conditions;
    bool expected;
    const char* note;
  };
  // The running result starts as true, but the first condition replaces it instead of joining it;
  // otherwise an Or list could not fail. A group saves the result so far and joins it on closing
  // with the mode then in force. In the first group case that is false OR (true AND true). Without
  // the second Or the closing would still use And and give false.
  const Case cases[] = {
      {{Cond("Carried", 1), Cond("Carried", 2)}, false, "AND stops at the first false"},
      {{Logic("NegateOnce"), Cond("Carried", 2), Cond("Here", 2)}, true, "only the first is negated"},
      {{Logic("NegateOnce"), Cond("Carried", 2), Cond("Here", 1)}, false, ""},
      {{Logic("NegateAll"), Cond("Carried", 2), Cond("Here", 1)}, true, ""},
      {{Logic("Or"), Cond("Carried", 2), Cond("Carried", 1)}, true, "either one"},
      {{Logic("Or"), Cond("Carried", 2), Cond("Carried", 3)}, false, "fails after the last"},
      {{Logic("DeferFailure"), Cond("Carried", 2), Cond("Carried", 1)}, false, "AND, decided at the end"},
      {{Logic("Xor"), Cond("Carried", 1), Cond("Carried", 2)}, true, ""},
      {{Logic("Xor"), Cond("Carried", 1), Cond("Here", 2)}, false, ""},
      // Carried 3 OR (Carried 1 AND Here 2): the modes are not saved with a group.
      {{Logic("Or"), Cond("Carried", 3), Logic("OpenGroup"), Logic("And"), Cond("Carried", 1),
        Cond("Here", 2), Logic("Or"), Logic("CloseGroup")},
       true,
       ""},
      {{Logic("Or"), Cond("Carried", 3), Logic("OpenGroup"), Logic("And"), Cond("Carried", 1),
        Cond("Here", 3), Logic("Or"), Logic("CloseGroup")},
       false,
       ""},
      {{Logic("Or"), Logic("OpenGroup"), Cond("Carried", 2), Logic("CloseGroup")},
       true,
       "a group before the first result joins the start value true"},
      {{Logic("CloseGroup")}, true, "a close with no group open restores true"},
      {{Logic("DeferFailure"), Cond("Carried", 2), Logic("CloseGroup")}, false, ""},
      {{Logic("Or"), Logic("OpenGroup"), Logic("OpenGroup"), Logic("OpenGroup"), Logic("OpenGroup"),
        Logic("OpenGroup"), Logic("OpenGroup"), Logic("OpenGroup"), Cond("Carried", 2), Logic("CloseGroup"),
        Logic("CloseGroup"), Logic("CloseGroup"), Logic("CloseGroup"), Logic("CloseGroup"),
        Logic("CloseGroup"), Logic("CloseGroup"), Logic("CloseGroup")},
       true,
       "seven groups and an extra close stay inside the group stack"},
  };
  // Closing without an open group joins with true: under And an earlier false stays false, as in
  // the DeferFailure case.
  for (const Case& c : cases) EXPECT_EQ(Evaluate(c.conditions), c.expected) << c.note;
}

TEST_F(ConditionsTest, ATwoArgumentConditionEndsWithTheMarkOnItsSecondWord) {
  std::vector<Piece> words = {Cond("VarIs", 10, 12), Cond("Carried", 3)};
  // Index 2 is the high integer of the second VarIs word, since the first word fills 0 and 1.
  // Carried 3 would be false, so a true result shows that evaluation stopped at the mark.
  EXPECT_TRUE(Evaluate(words, 2)) << "the failing word after the mark is not read";
  // The position rests on the last integer of the marked word, so the next read would take the
  // integer right after the conditions.
  EXPECT_EQ(f.t->scan.ScanPos, 3);
}

TEST_F(ConditionsTest, GenericWords) {
  // The typed noun 3 lists WEAPON as a generic name; noun 4 is WEAPON itself.
  f.command().Noun = 3;
  // The outer commas and the # are dropped, and the commas between words stay.
  EXPECT_EQ(GenericName(f.t.engine(), 4), "WEAPON");
  EXPECT_EQ(GenericName(f.t.engine(), 3), "SWORD,BLADE,WEAPON");
  EXPECT_FALSE(Evaluate({Cond("NounIs", 998, 4)}));
  // The generic test runs one way: the list of the first noun must carry the second noun's word as
  // a generic name. Noun 3 lists WEAPON, so it passes for noun 4, but not the other way round.
  EXPECT_TRUE(Evaluate({Logic("GenericWords"), Cond("NounIs", 998, 4)}));
  EXPECT_FALSE(Evaluate({Logic("GenericWords"), Cond("NounIs", 4, 998)})) << "WEAPON does not carry SWORD";
  // The later mode word wins, so ExactWords cancels the GenericWords before it.
  EXPECT_FALSE(Evaluate({Logic("GenericWords"), Logic("ExactWords"), Cond("NounIs", 998, 4)}));
  EXPECT_TRUE(Evaluate({Cond("NounIs", 998, 3)}));
  // Item 5 has noun 3, so the same word list decides. The next line repeats the condition without
  // the mode word and fails, which shows that the mode does not outlast one evaluation.
  EXPECT_TRUE(Evaluate({Logic("GenericWords"), Cond("ItemNounIs", 5, 4)}));
  EXPECT_FALSE(Evaluate({Cond("ItemNounIs", 5, 4)}));
}

}  // namespace
}  // namespace talework
