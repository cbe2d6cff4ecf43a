// Reading a whole file through its descriptor: a regular file, a pipe, and what it refuses.

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/WholeFile.h"
#include "support/TestEngine.h"

namespace talework {
namespace {

TEST(WholeFileTest, ReadsAFileOrAPipeToItsEndWithinTheLimit) {
  test::TempDir dir;
  const std::string text(10000, 'x');
  dir.Write("file", text);
  EXPECT_EQ(ReadWholeFile(dir.Path() / "file"), text);
  EXPECT_EQ(ReadWholeFile(dir.Path() / "file", 10000), text);
  EXPECT_EQ(ReadWholeFile(dir.Path() / "file", 9999), std::nullopt);
  dir.Write("empty", "");
  EXPECT_EQ(ReadWholeFile(dir.Path() / "empty"), "");
  EXPECT_EQ(ReadWholeFile(dir.Path() / "none"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(dir.Path()), std::nullopt);  // a directory opens but cannot be read

  int ends[2] = {-1, -1};
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(ends[1]);
  EXPECT_EQ(ReadWholeFile("/dev/fd/" + std::to_string(ends[0])), text);
  ::close(ends[0]);
}

}  // namespace
}  // namespace talework
