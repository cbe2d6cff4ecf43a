// The capped read and the temporaries' names that the POSIX and the Windows safe files share:
// a file that grows, shrinks or fails while it is read, which a test on real files cannot
// bring about at will.

#include "host/SafeFileParts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace talework {
namespace {

// A file given by its pieces, one per read (cut to the room offered); past them, its end.
struct PiecedFile {
  std::vector<std::string> pieces;
  std::string failure;  // the reason given once the pieces are used up, when not empty
  std::size_t next = 0;

  PieceRead operator()(char* into, std::size_t room) {
    if (next == pieces.size()) return {0, failure};
    std::string& piece = pieces[next];
    const std::size_t bytes = std::min(room, piece.size());
    std::memcpy(into, piece.data(), bytes);
    piece.erase(0, bytes);
    if (piece.empty()) ++next;
    return {bytes, {}};
  }
};

TEST(SafeFilePartsTest, ReadsWithinTheCapWhateverTheFileDoesMeanwhile) {
  struct Case {
    const char* what;
    std::uint64_t statedSize;
    std::size_t maxBytes;
    std::vector<std::string> pieces;
    const char* failure;
    std::optional<std::string> bytes;
    const char* why;
  };
  const Case cases[] = {
      {"as stated", 5, 10, {"hel", "lo"}, "", "hello", ""},
      {"empty", 0, 10, {}, "", "", ""},
      {"exactly the cap", 4, 4, {"abcd"}, "", "abcd", ""},
      {"stated over the cap, not read", 11, 10, {"x"}, "", std::nullopt, "it is larger than 10 bytes"},
      {"grew past the cap", 2, 10, {"ab", "cdefghijklmnop"}, "", std::nullopt, "it is larger than 10 bytes"},
      {"grew within the cap", 2, 10, {"ab", "cdef"}, "", "abcdef", ""},
      {"shrank", 8, 10, {"abc"}, "", "abc", ""},
      {"failed half way", 6, 10, {"abc"}, "Input/output error", std::nullopt, "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FileContent content = ReadWithinCap(c.statedSize, c.maxBytes, PiecedFile{c.pieces, c.failure});
    EXPECT_EQ(content.bytes, c.bytes);
    EXPECT_EQ(content.why, c.why);
  }
}

TEST(SafeFilePartsTest, KnowsTheTemporariesOfAFileByTheirName) {
  const std::string name = TemporaryName("GAME.SAV", "123-abcdef");
  EXPECT_EQ(name, ".GAME.SAV.talework-123-abcdef.tmp");
  EXPECT_EQ(TemporaryTail(name, "GAME.SAV"), std::optional<std::string_view>("123-abcdef.tmp"));
  for (const char* other : {"GAME.SAV", ".GAME.SAV.talework-.tmp", ".OTHER.SAV.talework-123-abcdef.tmp",
                            ".GAME.SAV.talework-123-abcdef.tmp~", ".GAME.SAV.talework-123"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(TemporaryTail(other, "GAME.SAV"));
  }
}

}  // namespace
}  // namespace talework
