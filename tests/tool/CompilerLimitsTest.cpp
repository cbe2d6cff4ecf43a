// Sources far beyond what a database holds: the compile stops at the first table that is
// full, and reports the first errors of a flood with a count of the rest.

#include <gtest/gtest.h>

#include "tool/ToolTestSupport.h"

namespace talework::tool {
namespace {

constexpr const char* kHeader =
    "AdventureTitle \"TEST\"\n"
    "MaxCarry 4\n"
    "StartRoom 1\n";

std::string Repeated(const std::string& block, int times) {
  std::string text;
  text.reserve(block.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) text += block;
  return text;
}

// Each source repeats a statement far more often than its table holds and ends with a line
// that is an error: the one error reported, at the first entry that does not fit, shows
// that nothing after it was read.
TEST(CompilerLimitsTest, StopsAtTheFirstTableThatIsFull) {
  constexpr int kMany = 100000;
  const std::string stop = " (compiling stops here)";
  const struct {
    std::string body;
    std::string error;
  } cases[] = {
      {Repeated("room -\n", kMany),
       "game.tale:105:1: error: there are 102 rooms, but the engine's table holds only numbers 0 to 100" +
           stop},
      {Repeated("message \"x\"\n", kMany),
       "game.tale:305:1: error: there are 302 messages, but the engine's table holds only numbers 0 to 300" +
           stop},
      {Repeated("verb - GO\n", kMany),
       "game.tale:205:1: error: there are 202 verbs, but the engine's table holds only numbers 0 to 200" +
           stop},
      {Repeated("objectpicture 1 0 0\n", kMany),
       "game.tale:205:1: error: there are 202 object pictures, but the engine's table holds only numbers 0 "
       "to 200" +
           stop},
      {Repeated("spare 0\n", kMany),
       "game.tale:105:1: error: there are 102 spare numbers, but the engine's table holds only numbers 0 to "
       "100" +
           stop},
      {"room 5000 far\n",
       "game.tale:4:6: error: there are 5001 rooms, but the engine's table holds only numbers 0 to 100" +
           stop},
      // A rule takes at least 6 integers: 1166 fit, the command of rule 1167 does not.
      {Repeated("rule 1 any\n  do Nothing\nend\n", kMany),
       "game.tale:3503:3: error: the rules and bytes so far take at least 7002 action-table integers, but "
       "the "
       "engine's table holds only numbers 0 to 7000" +
           stop},
      {Repeated("bytes 0 0 0 0 0 0 0 0 0 0\n", kMany),
       "game.tale:704:1: error: the rules and bytes so far take at least 7010 action-table integers, but the "
       "engine's table holds only numbers 0 to 7000" +
           stop},
      // One rule of endless conditions, two integers each after the first.
      {"rule 1 any\n" + Repeated("  if Always\n", kMany) + "  do Nothing\nend\n",
       "game.tale:3504:3: error: the rules and bytes so far take at least 7003 action-table integers, but "
       "the "
       "engine's table holds only numbers 0 to 7000" +
           stop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const CompileResult result =
        test::SourceFiles{{{"game.tale", std::string(kHeader) + c.body + "frob\n"}}}.Compile();
    EXPECT_FALSE(result.image);
    ASSERT_EQ(result.errors.size(), 1u) << test::ErrorText(result);
    EXPECT_EQ(FormatDiagnostic(result.errors[0]), c.error);
    EXPECT_EQ(result.unreportedErrors, 0u);
  }
}

// A table filled to its capacity is no error: the stop comes only past it.
TEST(CompilerLimitsTest, ATableAtItsCapacityCompiles) {
  const CompileResult result =
      test::SourceFiles{
          {{"game.tale", std::string(kHeader) + Repeated("room -\n", kMaxRoom + 1) +
                             Repeated("rule 1 any\n  do Nothing\nend\n", (kMaxActionIndex + 1) / 6)}}}
          .Compile();
  ASSERT_TRUE(result.image) << test::ErrorText(result);
  EXPECT_EQ(Last(result.image->Rooms), kMaxRoom);
}

TEST(CompilerLimitsTest, KeepsTheFirstHundredErrorsAndCountsTheRest) {
  constexpr int kBadLines = 100000;
  const CompileResult result =
      test::SourceFiles{{{"game.tale", std::string(kHeader) + "rule 1 any\n  do Nothing\nend\n" +
                                           Repeated("frob\n", kBadLines)}}}
          .Compile();
  EXPECT_FALSE(result.image);
  ASSERT_EQ(result.errors.size(), kMaxReportedErrors);
  EXPECT_EQ(result.unreportedErrors, kBadLines - kMaxReportedErrors);
  EXPECT_EQ(result.errors.front().pos.line, 7);
  EXPECT_EQ(result.errors.back().pos.line, 106);
}

}  // namespace
}  // namespace talework::tool
