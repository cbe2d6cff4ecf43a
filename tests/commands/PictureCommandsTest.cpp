#include <gtest/gtest.h>

#include "commands/Handlers.h"
#include "support/CommandArgs.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

using test::RunCommand;
using test::TestEngine;

// The sub-functions of Special that are not picture work; the picture ones are tested with
// the pictures.
TEST(PictureCommandsTest, SpecialSwapsAttributesWithVariable63) {
  TestEngine t;
  GameState& state = t->state();
  state.ItemAttributes[4] = 6;
  state.SetVar(kAttributeSwapVar, 9);
  state.SetVar(kNounItemVar, 4);
  RunCommand(t.engine(), &Special, {9, 998});  // the operand's item reading
  EXPECT_EQ(state.ItemAttributes[4], 9);
  EXPECT_EQ(state.Var(kAttributeSwapVar), 6);

  state.SetVar(kNounItemVar, 500);  // no such item: it reads 0 and keeps nothing
  RunCommand(t.engine(), &Special, {9, 998});
  EXPECT_EQ(state.Var(kAttributeSwapVar), 0);
}

TEST(PictureCommandsTest, SpecialHitAnyKeyAndUnknownFunctions) {
  TestEngine t;
  t.SetColumns(80);
  RunCommand(t.engine(), &Special, {6, 0});
  RunCommand(t.engine(), &Special, {12, 0});
  RunCommand(t.engine(), &Special, {0, 0});
  EXPECT_EQ(t.Output(), "<Hit any key>\n");
}

}  // namespace
}  // namespace talework
