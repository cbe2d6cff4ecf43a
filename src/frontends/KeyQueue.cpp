/*
 * Keeps key presses in one deque split by an index: those before typedAhead_ belong to the next
 * typed line, and the first one at or after it ends a key wait.
 */
#include "frontends/KeyQueue.h"

#include "screen/Cp437.h"

namespace talework {

void KeyQueue::Push(const Key& key) {
  if (key.kind == Key::Kind::Ended) {
    ended_ = true;
    return;
  }
  if (keys_.size() < kCapacity) keys_.push_back(key);
}

void KeyQueue::BeginKeyWait() {
  typedAhead_ = keys_.size();
}

std::optional<Key> KeyQueue::TakeWaitKey() {
  // The end wins over queued keys here, while TakeLineKey hands out what is queued first.
  if (ended_) return Key{Key::Kind::Ended};
  if (typedAhead_ >= keys_.size()) return std::nullopt;
  const Key key = keys_[typedAhead_];
  // A player who starts typing the next command at the wait means the key as its first.
  const bool kept = key.kind == Key::Kind::Edit && key.edit == EditKey::Character && key.byte != ' ';
  if (kept) {
    // With two keys typed ahead, an n at index 2 stays queued and the index becomes 3, so a second
    // take cannot return it again.
    ++typedAhead_;
  } else {
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(typedAhead_));
  }
  return key;
}

std::optional<Key> KeyQueue::TakeLineKey() {
  if (keys_.empty()) {
    if (ended_) return Key{Key::Kind::Ended};
    return std::nullopt;
  }
  const Key key = keys_.front();
  keys_.pop_front();
  // The front key is gone, so the boundary index shifts down with the rest.
  if (typedAhead_ > 0) --typedAhead_;
  return key;
}

Key TypedCharacterKey(std::string_view utf8) {
  std::size_t pos = 0;
  const char32_t c = DecodeUtf8(utf8, pos);
  if (c < 0x20 || c == 0x7F || c == kInvalidCodePoint) return Key{};
  const std::string bytes = TypedUtf8ToCp437(utf8.substr(0, pos));
  if (bytes.size() != 1) return Key{};
  return Key{Key::Kind::Edit, EditKey::Character, static_cast<std::uint8_t>(bytes[0])};
}

}  // namespace talework
