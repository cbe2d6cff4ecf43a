#include <gtest/gtest.h>

#include "commands/Handlers.h"
#include "commands/SpecialFunctions.h"
#include "support/CommandArgs.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

using test::RunCommand;
using test::TestEngine;

constexpr int kSwapAttributes = SpecialValue("SwapAttributes");

// The sub-functions of Special that are not picture work; the picture ones are tested with
// the pictures. The operand is read as the sub-function's row says.
TEST(PictureCommandsTest, SpecialSwapsAttributesWithVariable63) {
  TestEngine t;
  GameState& state = t->state();
  state.ItemAttributes[4] = 6;
  state.SetVar(kAttributeSwapVar, 9);
  state.SetVar(kNounItemVar, 4);
  RunCommand(t.engine(), &commands::Special, {kSwapAttributes, 998});  // the operand's item reading
  EXPECT_EQ(state.ItemAttributes[4], 9);
  EXPECT_EQ(state.Var(kAttributeSwapVar), 6);

  state.SetVar(kNounItemVar, 500);  // no such item: it reads 0 and keeps nothing
  RunCommand(t.engine(), &commands::Special, {kSwapAttributes, 998});
  EXPECT_EQ(state.Var(kAttributeSwapVar), 0);
}

TEST(PictureCommandsTest, SpecialHitAnyKeyAndUnknownFunctions) {
  TestEngine t;
  t.SetColumns(80);
  RunCommand(t.engine(), &commands::Special, {SpecialValue("HitAnyKey"), 0});
  RunCommand(t.engine(), &commands::Special, {static_cast<int>(kSpecialFunctions.size()) + 1, 0});
  RunCommand(t.engine(), &commands::Special, {0, 0});
  EXPECT_EQ(t.Output(), "<Hit any key>\n");
}

}  // namespace
}  // namespace talework
