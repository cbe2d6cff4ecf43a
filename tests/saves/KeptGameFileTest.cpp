// The kept game's file: what is written comes back whole, and a file that is cut short,
// damaged, from a later program, for another database or holding values no game can have is
// refused with its reason, never read past its end.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "base/Fnv1a.h"
#include "saves/KeptGame.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

// Both the writer and the reader get this value, so a file is refused for its database only where
// a test passes another one.
constexpr std::uint64_t kHash = 0x1234'5678'9abc'def0ULL;

// A kept game with something in every part.
KeptGame SomeGame() {
  KeptGame kept;
  kept.databaseHash = kHash;
  kept.now.state.SetFlag(3, 1);
  kept.now.state.SetVar(5, -7);
  kept.now.command.Verb = 12;
  kept.now.PronounNoun = 4;
  kept.now.seen.Enter(2, true);
  kept.saveFileName = "SAVEGB.DAT";
  kept.printerEcho = true;
  kept.lastPictureName = "R002";
  kept.storeCount = 1;
  kept.storeFill = 3;
  kept.storeWords = {4, 5, 6};
  kept.randomSeed = 99;
  kept.randomDraws = 1234;
  kept.screen.grid.cursorRow = 24;
  kept.screen.grid.cursorColumn = 21;
  kept.screen.grid.rows[23] = {"Nell, I WANT YOU TO", true, false};
  kept.screen.hasVideo = true;
  kept.screen.background = 1;
  kept.screen.video.assign(VideoBuffer::kBytes, 0);
  // Every seventh byte takes the low byte of its own index (byte 7 holds 7, byte 259 holds 3) and
  // the six between hold 0x55. After byte 2999 the picture stays zero, so it has short runs,
  // changing bytes and one long run.
  for (std::size_t i = 0; i < 3000; ++i)
    kept.screen.video[i] = static_cast<std::uint8_t>(i % 7 == 0 ? i : 0x55);
  StreamParagraph paragraph;
  paragraph.text = "You stand on a jetty.";
  paragraph.number = 41;
  kept.screen.recent.push_back(paragraph);
  kept.screen.open = "Nell, I WANT YOU TO ";
  kept.linesTyped = 9;
  kept.typedLines = {"look", "north"};
  kept.undo.count = 2;
  kept.undo.newest = kept.now;
  // One step with two changes, each a word number and its value: word 7 with 1 and word 8 with 2.
  // The refusal cases change the first of them, so the step must not be empty.
  kept.undo.steps = {{{7, 1}, {8, 2}}};
  return kept;
}

TEST(KeptGameFileTest, WhatIsWrittenIsReadBack) {
  const KeptGame kept = SomeGame();
  const KeptGameRead read = ReadKeptGame(KeptGameBytes(kept), kHash);
  // An assertion, because the std::get below would throw if the reader had answered with a reason.
  // The reason is fetched only when the check fails.
  ASSERT_TRUE(std::holds_alternative<KeptGame>(read)) << std::get<std::string>(read);
  const KeptGame& back = std::get<KeptGame>(read);
  EXPECT_EQ(back.now.state.Flag(3), 1);
  EXPECT_EQ(back.now.state.Var(5), -7);
  EXPECT_EQ(back.now.command.Verb, 12);
  EXPECT_EQ(back.now.seen, kept.now.seen);
  EXPECT_EQ(back.saveFileName, "SAVEGB.DAT");
  EXPECT_TRUE(back.printerEcho);
  EXPECT_EQ(back.lastPictureName, "R002");
  EXPECT_EQ(back.storeWords, kept.storeWords);
  EXPECT_EQ(back.randomDraws, 1234u);
  EXPECT_EQ(back.screen.grid.rows[23].cells, "Nell, I WANT YOU TO");
  EXPECT_TRUE(back.screen.grid.rows[23].counts);
  EXPECT_EQ(back.screen.grid.cursorColumn, 21);
  EXPECT_EQ(back.screen.video, kept.screen.video);
  EXPECT_EQ(back.screen.background, 1);
  ASSERT_EQ(back.screen.recent.size(), 1u);
  EXPECT_EQ(back.screen.recent[0].number, 41u);
  EXPECT_EQ(back.screen.open, "Nell, I WANT YOU TO ");
  EXPECT_EQ(back.linesTyped, 9u);
  EXPECT_EQ(back.typedLines, kept.typedLines);
  ASSERT_EQ(back.undo.steps.size(), 1u);
  EXPECT_EQ(back.undo.steps[0][1].value, 2);
}

// The reason a file is refused for, or empty when it is read.
std::string Refusal(std::string_view bytes, std::uint64_t hash = kHash) {
  // The reader answers with either a game or a reason, so an empty string here can stand for a
  // file that was read.
  const KeptGameRead read = ReadKeptGame(bytes, hash);
  return std::holds_alternative<std::string>(read) ? std::get<std::string>(read) : std::string();
}

// `bytes` with its checksum made right again, so that the reader looks inside.
std::string Signed(std::string bytes) {
  // The checksum is the last eight bytes and covers everything before them, header included. It is
  // written low byte first: a sum of 0x0102 gives the bytes 2, 1 and six zeros.
  bytes.resize(bytes.size() - 8);
  std::uint64_t sum = Fnv1a64(bytes);
  for (int i = 0; i < 8; ++i, sum >>= 8) bytes.push_back(static_cast<char>(sum & 0xFF));
  return bytes;
}

TEST(KeptGameFileTest, AFileThatIsNoGoodIsRefusedWithItsReason) {
  const std::string good = KeptGameBytes(SomeGame());
  // Works on a copy and leaves the checksum as it was, so a change here is refused either by a
  // check made before the checksum or by the checksum itself.
  const auto changed = [&good](std::size_t at, char byte) {
    std::string bytes = good;
    bytes[at] = byte;
    return bytes;
  };
  // Changes the game before it is written, so lengths and checksum fit and only the checks of the
  // values can refuse it.
  const auto with = [](const std::function<void(KeptGame&)>& change) {
    KeptGame kept = SomeGame();
    change(kept);
    return KeptGameBytes(kept);
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  // Byte 8 holds the version, bytes 18 to 21 the body's length, low byte first, and the body
  // begins at byte 22. Setting byte 21 to 1 therefore claims a body of at least 16,777,216 bytes.
  // The version cases keep the old checksum and still get their own reason, so the version is
  // judged first; the changed layout byte needs Signed to get past the checksum. Several values
  // lie just beyond their limit, such as a row of 41 cells or an undo word equal to
  // kUndoPointWords.
  const Case cases[] = {
      {"empty", "", "it was cut short"},
      {"a text file", "look\nnorth\n", "it is no kept game"},
      {"the header only", good.substr(0, 22), "it was cut short"},
      {"cut in the body", good.substr(0, good.size() / 2), "it was cut short"},
      {"cut before the checksum", good.substr(0, good.size() - 3), "it was cut short"},
      {"a byte more", good + "x", "it holds more than a kept game"},
      {"a byte changed", changed(good.size() / 2, static_cast<char>(good[good.size() / 2] ^ 1)),
       "it is damaged (its checksum does not match)"},
      {"a later version", changed(8, 2), "it was made by a later talework"},
      {"an older version", changed(8, 0), "it was made by another talework"},
      {"a body longer than the file", changed(21, 1), "it was cut short"},
      {"too large", std::string(kMaxKeptGameBytes + 1, 'T'), "it is larger than a kept game can be"},
      {"another layout of the state", Signed(changed(22, 1)), "it was made by another talework"},
      {"50 columns", with([](KeptGame& k) { k.columns = 50; }), "it holds values no game can have"},
      {"a twelfth stored picture", with([](KeptGame& k) { k.storeCount = 12; }),
       "it holds values no game can have"},
      {"the cursor off the screen", with([](KeptGame& k) { k.screen.grid.cursorRow = 26; }),
       "its screen is damaged"},
      {"a row wider than the screen",
       with([](KeptGame& k) { k.screen.grid.rows[0].cells = std::string(41, 'x'); }),
       "its screen is damaged"},
      {"a picture store too large", with([](KeptGame& k) { k.storeWords.assign(kPictureStoreWords + 1, 0); }),
       "it holds values no game can have"},
      {"paragraphs out of order",
       with([](KeptGame& k) { k.screen.recent.push_back(k.screen.recent.front()); }),
       "its screen is damaged"},
      {"an undo change outside the point",
       with([](KeptGame& k) { k.undo.steps[0][0].word = static_cast<std::uint16_t>(kUndoPointWords); }),
       "its undo history is damaged"},
      {"more undo points than the ring", with([](KeptGame& k) { k.undo.count = UndoHistory::kCapacity + 1; }),
       "its undo history is damaged"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.bytes), c.reason) << c.what;
  EXPECT_EQ(Refusal(good, kHash + 1), "it belongs to another database");
  // The unchanged bytes are read, so each refusal above comes from the change made in its case.
  EXPECT_EQ(Refusal(good), "");
}

// The body cut anywhere, with its length and checksum made to match: the reader meets the
// end inside every section and refuses it without reading past it.
TEST(KeptGameFileTest, EveryCutOfTheBodyIsRefused) {
  const std::string good = KeptGameBytes(SomeGame());
  constexpr std::size_t kHeader = 22;
  const std::size_t body = good.size() - kHeader - 8;
  // Each of the first thousand sizes is tried, then every thirteenth to keep the test short. The
  // full body is left out, since it would be read.
  for (std::size_t size = 0; size < body; size += size < 1000 ? 1 : 13) {
    // The eight zeros only hold the place of the checksum; Signed drops them and appends the right
    // one.
    std::string bytes = good.substr(0, kHeader + size) + std::string(8, '\0');
    // Without the matching length the reader would refuse the file as cut short before looking at
    // the body. A size of 300 is written as 44, 1, 0, 0.
    for (std::size_t i = 0; i < 4; ++i) bytes[18 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    // Any reason will do, as it depends on the section in which the cut falls.
    EXPECT_NE(Refusal(Signed(bytes)), "") << size;
  }
}

TEST(KeptGameFileTest, TheDatabaseKeyIsItsHashInHex) {
  // The key keeps its leading zeros, so it is 16 digits long for every hash.
  EXPECT_EQ(DatabaseKey(0x00ab'cdef'0123'4567ULL), "00abcdef01234567");
  // With no bytes to mix in, the hash is still its start value.
  EXPECT_EQ(Fnv1a64(""), kFnv1aStart);
  EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cULL);  // the published test vector
}

}  // namespace
}  // namespace talework
