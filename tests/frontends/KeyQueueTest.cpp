#include "frontends/KeyQueue.h"

#include <gtest/gtest.h>

#include <string>

namespace talework {
namespace {

Key Char(char c) {
  return Key{Key::Kind::Edit, EditKey::Character, static_cast<std::uint8_t>(c)};
}

std::string TakeLine(KeyQueue& queue) {
  std::string text;
  while (const std::optional<Key> key = queue.TakeLineKey()) {
    if (key->kind != Key::Kind::Edit) break;
    if (key->edit == EditKey::Enter) return text;
    text += static_cast<char>(key->byte);
  }
  return text;
}

TEST(KeyQueueTest, KeysTypedBeforeAKeyWaitStayForTheNextLine) {
  KeyQueue queue;
  for (const char c : std::string("take lamp")) queue.Push(Char(c));
  queue.BeginKeyWait();
  EXPECT_FALSE(queue.TakeWaitKey()) << "typed-ahead keys must not end the wait";
  queue.Push(Key{});  // the key pressed for the wait
  queue.Push(Char('!'));
  queue.Push(Key{Key::Kind::Edit, EditKey::Enter});
  const std::optional<Key> ends = queue.TakeWaitKey();
  ASSERT_TRUE(ends);
  EXPECT_EQ(ends->kind, Key::Kind::Other);
  EXPECT_EQ(TakeLine(queue), "take lamp!");
  EXPECT_TRUE(queue.Empty());
}

TEST(KeyQueueTest, APrintableKeyEndsTheWaitAndBeginsTheNextLine) {
  // Each case: typed ahead, then the keys after the wait began; the line the parser gets.
  const struct {
    std::string ahead;
    std::string afterWait;
    std::string line;
  } cases[] = {
      {"", "examine boat", "examine boat"},  // the first key is not eaten
      {"", " look", "look"},                 // Space only ends the wait
      {"", "\rlook", "look"},                // so does Enter
      {"ex", "amine", "examine"},            // typed ahead, then on across the wait
      {"", "?", "?"},
  };
  for (const auto& c : cases) {
    KeyQueue queue;
    for (const char ch : c.ahead) queue.Push(Char(ch));
    queue.BeginKeyWait();
    for (const char ch : c.afterWait)
      queue.Push(ch == '\r' ? Key{Key::Kind::Edit, EditKey::Enter} : Char(ch));
    ASSERT_TRUE(queue.TakeWaitKey()) << c.afterWait;
    queue.Push(Key{Key::Kind::Edit, EditKey::Enter});
    EXPECT_EQ(TakeLine(queue), c.line) << c.afterWait;
  }
}

TEST(KeyQueueTest, TwoWaitsInARowEachEndOnTheirOwnKeyAndTheLineKeepsItsOrder) {
  KeyQueue queue;
  queue.Push(Char('a'));
  queue.BeginKeyWait();
  queue.Push(Char('x'));
  queue.Push(Char('y'));
  EXPECT_EQ(queue.TakeWaitKey()->byte, 'x');
  queue.BeginKeyWait();  // x and y came before this wait began: typed ahead too
  EXPECT_FALSE(queue.TakeWaitKey());
  queue.Push(Key{});  // a key that types nothing ends the wait and is gone
  EXPECT_EQ(queue.TakeWaitKey()->kind, Key::Kind::Other);
  queue.BeginKeyWait();
  queue.Push(Char('z'));
  EXPECT_EQ(queue.TakeWaitKey()->byte, 'z');
  EXPECT_EQ(TakeLine(queue), "axyz");
}

TEST(KeyQueueTest, AnEndedInputEndsWaitsAtOnceAndLinesAfterTheirKeys) {
  KeyQueue queue;
  queue.Push(Char('a'));
  queue.Push(Key{Key::Kind::Ended});
  queue.BeginKeyWait();
  EXPECT_EQ(queue.TakeWaitKey()->kind, Key::Kind::Ended);
  EXPECT_EQ(queue.TakeLineKey()->byte, 'a');
  EXPECT_EQ(queue.TakeLineKey()->kind, Key::Kind::Ended);
  EXPECT_EQ(queue.TakeLineKey()->kind, Key::Kind::Ended);
}

TEST(KeyQueueTest, AFullQueueDropsNewKeysInsteadOfGrowing) {
  KeyQueue queue;
  for (std::size_t i = 0; i < KeyQueue::kCapacity + 10; ++i) queue.Push(Char('k'));
  EXPECT_EQ(queue.Size(), KeyQueue::kCapacity);
}

TEST(KeyQueueTest, TypedCharactersWithoutAGlyphTypeNothing) {
  struct Case {
    const char* utf8;
    std::optional<std::uint8_t> byte;  // nothing: a key that types nothing
  };
  for (const Case& c :
       {Case{"a", 'a'}, Case{"?", '?'}, Case{"\xC3\xA9", 0x82} /* é */, Case{"\xE2\x96\x80", 0xDF} /* ▀ */,
        Case{"\xF0\x9F\x98\x80", std::nullopt} /* emoji */, Case{"\xE2\x82\xAC", std::nullopt} /* € */,
        Case{"\x01", std::nullopt}, Case{"\xFF", std::nullopt}}) {
    const Key key = TypedCharacterKey(c.utf8);
    if (c.byte) {
      EXPECT_EQ(key.kind, Key::Kind::Edit) << c.utf8;
      EXPECT_EQ(key.edit, EditKey::Character) << c.utf8;
      EXPECT_EQ(key.byte, *c.byte) << c.utf8;
    } else {
      EXPECT_EQ(key.kind, Key::Kind::Other) << c.utf8;
    }
  }
}

}  // namespace
}  // namespace talework
