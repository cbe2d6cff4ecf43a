/*
 * Checks the printer that writes to a file and the random numbers: text is converted to UTF-8 and
 * added at the file's end, a file that cannot be opened is tolerated, and fractions stay below
 * one.
 */
#include "host/HostServices.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace talework {
namespace {

TEST(HostServicesTest, PrinterAppendsUtf8ToItsFile) {
  test::TempDir dir;
  dir.Write("PRINTER.TXT", "earlier\n");
  {
    // The block ends the printer's life before the file is read back.
    FilePrinter printer(dir.Path() / "PRINTER.TXT");
    printer.Write("caf\x82 ");
    printer.WriteLineEnd();
  }
  EXPECT_EQ(dir.Read("PRINTER.TXT"), "earlier\ncaf\u00e9 \n");
}

TEST(HostServicesTest, PrinterThatCannotOpenDropsTheEcho) {
  test::TempDir dir;
  FilePrinter printer(dir.Path() / "no" / "such" / "PRINTER.TXT");
  printer.Write("lost");
  printer.WriteLineEnd();
  SUCCEED();
}

TEST(HostServicesTest, SeededRandomRepeatsAndStaysBelowOne) {
  SeededRandom a(42);
  SeededRandom b(42);
  for (int i = 0; i < 1000; ++i) {
    const double x = a.Fraction();
    EXPECT_EQ(x, b.Fraction());
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
  }
}

}  // namespace
}  // namespace talework

namespace talework {
namespace {

TEST(HostServicesTest, RandomBelowNeverReachesItsBound) {
  test::FixedRandom random;
  // Times 100 and cut to a whole number: 99.9999999999 gives 99, where rounding would give 100.
  random.fractions = {0.0, 0.999999999999, 0.5};
  EXPECT_EQ(RandomBelow(random, 100), 0);
  EXPECT_EQ(RandomBelow(random, 100), 99);
  EXPECT_EQ(RandomBelow(random, 100), 50);
}

}  // namespace
}  // namespace talework
