/*
 * Checks the handlers that change numbered variables and flags, by running them on a new engine
 * and comparing the state afterwards. The table tests pass their rows to RunCases, which seeds the
 * state, runs the handler through RunCommand and checks the exit, the operands read and the final
 * values. The tests that need parser words, scripted random fractions or a comparison of whole
 * tables set up the engine themselves.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "commands/Handlers.h"
#include "support/CommandArgs.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

using test::ArgumentsRead;
using test::RunCommand;
using test::TestEngine;

using Values = std::vector<std::pair<int, int>>;  // number, value

// One row of a table. Numbers missing from `after` are not checked, so a row that must show an
// operand left alone lists it there too, as CopyFlag does with flag 3.
struct CommandCase {
  const char* name;
  Handler handler;
  std::vector<int> arguments;
  Values before;  // set beforehand
  Values after;   // expected afterwards
};

// Runs each case on fresh state; `flags` picks the flag table instead of the variables.
void RunCases(const std::vector<CommandCase>& cases, bool flags) {
  for (const CommandCase& c : cases) {
    TestEngine t;
    GameState& state = t->state();
    // Flags are seeded with plain numbers too, so a row can start one at 7.
    for (auto [n, value] : c.before) flags ? state.SetFlag(n, value) : state.SetVar(n, value);
    EXPECT_EQ(RunCommand(t.engine(), c.handler, c.arguments), HandlerExit::Next) << c.name;
    // A handler that reads too few or too many operands fails here even when its values come out
    // right.
    EXPECT_EQ(ArgumentsRead(t.engine()), static_cast<int>(c.arguments.size())) << c.name;
    for (auto [n, value] : c.after)
      EXPECT_EQ(flags ? state.Flag(n) : state.Var(n), value) << c.name << " #" << n;
  }
}

TEST(VariableCommandsTest, Flags) {
  RunCases(
      {
          {"SetDark", &commands::SetDark, {}, {}, {{kDarkFlag, kTrue}}},
          {"ClearDark", &commands::ClearDark, {}, {{kDarkFlag, kTrue}}, {{kDarkFlag, kFalse}}},
          {"SetFlag", &commands::SetFlag, {40}, {}, {{40, kTrue}}},
          {"ClearFlag", &commands::ClearFlag, {40}, {{40, kTrue}}, {{40, kFalse}}},
          {"SetFlag0", &commands::SetFlag0, {}, {}, {{0, kTrue}}},
          {"ClearFlag0", &commands::ClearFlag0, {}, {{0, kTrue}}, {{0, kFalse}}},
          {"CopyFlag copies the stored value", &commands::CopyFlag, {3, 4}, {{3, 7}}, {{3, 7}, {4, 7}}},
      },
      true);
}

// Counter results wrap at 16 bits and do not stop at 0: -32768 less 1 gives 32767, and 5 less 10
// gives -5. Swapping the counter with itself must leave the 9 in place.
TEST(VariableCommandsTest, Counter) {
  RunCases(
      {
          {"DecCounter", &commands::DecCounter, {}, {{kCounterVar, 5}}, {{kCounterVar, 4}}},
          {"DecCounter wraps", &commands::DecCounter, {}, {{kCounterVar, -32768}}, {{kCounterVar, 32767}}},
          {"SetCounter", &commands::SetCounter, {300}, {}, {{kCounterVar, 300}}},
          {"AddCounter", &commands::AddCounter, {10}, {{kCounterVar, 5}}, {{kCounterVar, 15}}},
          {"SubCounter", &commands::SubCounter, {10}, {{kCounterVar, 5}}, {{kCounterVar, -5}}},
          {"SwapCounter",
           &commands::SwapCounter,
           {5},
           {{kCounterVar, 1}, {5, 2}},
           {{kCounterVar, 2}, {5, 1}}},
          {"SwapCounter with itself",
           &commands::SwapCounter,
           {kCounterVar},
           {{kCounterVar, 9}},
           {{kCounterVar, 9}}},
      },
      false);
}

// With two operands the target is mostly the second: AddVar {1, 5} adds 1 to variable 5.
// LoadIndirect is the other way round: variable 2 holds 5, so variable 5's 44 goes into variable
// 1. MulVar gives 300 * 300 = 90000, less 65536 = 24464. Negating -32768 leaves it as it is, since
// 32768 does not fit in 16 bits.
TEST(VariableCommandsTest, Arithmetic) {
  RunCases(
      {
          {"SetVar uses 998 as a number", &commands::SetVar, {998, 5}, {}, {{5, 998}}},
          {"AddVar wraps", &commands::AddVar, {1, 5}, {{5, 32767}}, {{5, -32768}}},
          {"SubVar wraps", &commands::SubVar, {1, 5}, {{5, -32768}}, {{5, 32767}}},
          {"MulVar keeps the low 16 bits",
           &commands::MulVar,
           {1, 2},
           {{1, 300}, {2, 300}},
           {{1, 300}, {2, 24464}}},
          {"AddVarVar", &commands::AddVarVar, {1, 2}, {{1, -3}, {2, 10}}, {{2, 7}}},
          {"CopyVar", &commands::CopyVar, {1, 2}, {{1, 8}}, {{1, 8}, {2, 8}}},
          {"SwapVars", &commands::SwapVars, {1, 2}, {{1, 8}, {2, 9}}, {{1, 9}, {2, 8}}},
          {"AbsVar", &commands::AbsVar, {1}, {{1, -5}}, {{1, 5}}},
          {"AbsVar of -32768", &commands::AbsVar, {1}, {{1, -32768}}, {{1, -32768}}},
          {"NegVar", &commands::NegVar, {1}, {{1, 5}}, {{1, -5}}},
          {"NegVar of -32768", &commands::NegVar, {1}, {{1, -32768}}, {{1, -32768}}},
          {"AndVar", &commands::AndVar, {1, 2}, {{1, 12}, {2, 10}}, {{2, 8}}},
          {"OrVar", &commands::OrVar, {1, 2}, {{1, 12}, {2, 10}}, {{2, 14}}},
          {"XorVar", &commands::XorVar, {1, 2}, {{1, 12}, {2, 10}}, {{2, 6}}},
          {"ClearVar", &commands::ClearVar, {1}, {{1, 5}}, {{1, 0}}},
          {"LoadIndirect", &commands::LoadIndirect, {1, 2}, {{2, 5}, {5, 44}}, {{1, 44}}},
          {"StoreIndirect", &commands::StoreIndirect, {1, 2}, {{1, 44}, {2, 5}}, {{5, 44}}},
      },
      false);
}

// DivVar p, q, r: V(r) := V(q) rem V(p), truncated; then V(q) := V(q) / V(p) rounded down,
// with the variables read again. Variable 1 is the divisor, 2 the dividend, 3 the remainder.
TEST(VariableCommandsTest, DivVar) {
  // The two results round differently: -7 / 2 leaves remainder -1 but quotient -4, so they do not
  // add back up to -7. Because the remainder is stored first, shared operands change the division:
  // with 7 and 2, a remainder of 1 written into the divisor makes it 7 / 1 = 7, and with 8 and 2
  // the divisor becomes 0 and the 8 stays.
  RunCases(
      {
          {"7 / 2", &commands::DivVar, {1, 2, 3}, {{1, 2}, {2, 7}}, {{3, 1}, {2, 3}}},
          {"-7 / 2", &commands::DivVar, {1, 2, 3}, {{1, 2}, {2, -7}}, {{3, -1}, {2, -4}}},
          {"7 / -2", &commands::DivVar, {1, 2, 3}, {{1, -2}, {2, 7}}, {{3, 1}, {2, -4}}},
          {"-8 / 2 is exact", &commands::DivVar, {1, 2, 3}, {{1, 2}, {2, -8}}, {{3, 0}, {2, -4}}},
          {"remainder into the dividend", &commands::DivVar, {1, 2, 2}, {{1, 2}, {2, 7}}, {{2, 0}}},  // 1 / 2
          {"remainder into the divisor", &commands::DivVar, {1, 2, 1}, {{1, 2}, {2, 7}}, {{1, 1}, {2, 7}}},
          {"remainder 0 into the divisor", &commands::DivVar, {1, 2, 1}, {{1, 2}, {2, 8}}, {{1, 0}, {2, 8}}},
          {"by 0: remainder is the dividend",
           &commands::DivVar,
           {1, 2, 3},
           {{1, 0}, {2, 7}},
           {{3, 7}, {2, 7}}},
          {"-32768 / -1 wraps", &commands::DivVar, {1, 2, 3}, {{1, -1}, {2, -32768}}, {{3, 0}, {2, -32768}}},
      },
      false);
}

TEST(VariableCommandsTest, SetVarWordTakesTheWordReading) {
  struct Case {
    int argument;
    int expected;
  };
  // 40 stands for itself, 998 gives Noun, 999 gives Noun2, and 997 gives the Withlist entry that
  // kWithIndexVar points to, here entry 2.
  const Case cases[] = {{40, 40}, {998, 12}, {999, 13}, {997, 14}};
  for (const Case& c : cases) {
    TestEngine t;
    ParsedCommand& command = t->parser.command;
    command.Noun = 12;
    command.Noun2 = 13;
    command.Withlist[2] = 14;
    t->state().SetVar(kWithIndexVar, 2);
    t->state().SetVar(kNounItemVar, 99);  // the item reading, which SetVarWord does not use
    RunCommand(t.engine(), &commands::SetVarWord, {c.argument, 5});
    EXPECT_EQ(t->state().Var(5), c.expected) << c.argument;
  }
}

TEST(VariableCommandsTest, RandomVarIsBelow100) {
  TestEngine t;
  // One fraction is used per run, times 100 and cut down: 0.505 gives 50. For 1.0 the result must
  // still be 99, not 100.
  t.random().fractions = {0.0, 0.505, 0.9999999, 1.0};  // 1.0 is beyond what a source gives
  for (int expected : {0, 50, 99, 99}) {
    RunCommand(t.engine(), &commands::RandomVar, {5});
    EXPECT_EQ(t->state().Var(5), expected);
  }
}

// Numbers outside 0 to 63 read as 0 and take no writes.
TEST(VariableCommandsTest, NumbersOutsideTheTables) {
  TestEngine t;
  GameState& state = t->state();
  // Every variable gets its own nonzero value, so a stray write to any of them shows up in the
  // comparison.
  for (int n = 0; n < kVariableCount; ++n) state.SetVar(n, n + 100);
  const GameState before = state;
  RunCommand(t.engine(), &commands::SetVar, {7, 64});
  RunCommand(t.engine(), &commands::ClearVar, {999});
  RunCommand(t.engine(), &commands::SetFlag, {998});
  RunCommand(t.engine(), &commands::CopyFlag, {1, 200});
  // These are the numbers just outside each end of the table, reached through the contents of
  // variable 2.
  for (int target : {-1, 64}) {
    state.SetVar(2, target);
    RunCommand(t.engine(), &commands::StoreIndirect, {1, 2});
  }
  // The loop itself changed variable 2, so it gets its 102 back before the tables are compared.
  state.SetVar(2, before.Var(2));
  EXPECT_EQ(state.Flags, before.Flags);
  EXPECT_EQ(state.Variables, before.Variables);

  // A bad source number still writes its target: variables 1 and 3 held 101 and 103 and must now
  // be 0.
  state.SetVar(2, 64);
  RunCommand(t.engine(), &commands::LoadIndirect, {1, 2});
  EXPECT_EQ(state.Var(1), 0);
  RunCommand(t.engine(), &commands::CopyVar, {500, 3});
  EXPECT_EQ(state.Var(3), 0);
}

}  // namespace
}  // namespace talework
