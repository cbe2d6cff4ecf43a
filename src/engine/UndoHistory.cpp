#include "engine/UndoHistory.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace talework {
namespace {

// A point is compared and patched as a run of 16-bit words: it is nothing but Int16s.
static_assert(std::is_trivially_copyable_v<UndoPoint> && std::has_unique_object_representations_v<UndoPoint>);
constexpr std::size_t kWords = sizeof(UndoPoint) / sizeof(std::uint16_t);
static_assert(kWords <= UndoHistory::kChangeCapacity && kWords <= 0xFFFF);

using Words = std::array<std::uint16_t, kWords>;

Words AsWords(const UndoPoint& point) {
  Words words;
  std::memcpy(words.data(), &point, sizeof point);
  return words;
}

// The points are compared in blocks of 256 bytes, then of 8: a turn leaves most of the
// point alone, and equal bytes cost a memcmp or one comparison of eight of them.
constexpr std::size_t kBlockBytes = 256;
constexpr std::size_t kChunkBytes = 8;

// Calls `differs(word, beforeValue)` for each word from byte `from` to `to` that differs.
template <class F>
void DifferingWords(const unsigned char* a, const unsigned char* b, std::size_t from, std::size_t to,
                    F& differs) {
  for (std::size_t at = from; at < to; at += 2) {
    std::uint16_t u = 0;
    std::uint16_t v = 0;
    std::memcpy(&u, a + at, 2);
    std::memcpy(&v, b + at, 2);
    if (u != v) differs(at / 2, u);
  }
}

// Calls `differs(word, beforeValue)` for every word in which the points differ, in order.
template <class F>
void ForEachDifference(const UndoPoint& before, const UndoPoint& after, F differs) {
  const auto* a = reinterpret_cast<const unsigned char*>(&before);
  const auto* b = reinterpret_cast<const unsigned char*>(&after);
  constexpr std::size_t size = sizeof(UndoPoint);
  for (std::size_t block = 0; block < size; block += kBlockBytes) {
    const std::size_t blockEnd = std::min(block + kBlockBytes, size);
    if (std::memcmp(a + block, b + block, blockEnd - block) == 0) continue;
    std::size_t at = block;
    for (; at + kChunkBytes <= blockEnd; at += kChunkBytes) {
      std::uint64_t x = 0;
      std::uint64_t y = 0;
      std::memcpy(&x, a + at, kChunkBytes);
      std::memcpy(&y, b + at, kChunkBytes);
      if (x != y) DifferingWords(a, b, at, at + kChunkBytes, differs);
    }
    DifferingWords(a, b, at, blockEnd, differs);
  }
}

}  // namespace

void UndoHistory::Clear() {
  count_ = 0;
  oldestStep_ = 0;
  changesUsed_ = 0;
}

void UndoHistory::DropOldest() {
  if (count_ > 1) {
    changesUsed_ -= store_->steps[oldestStep_].length;
    oldestStep_ = (oldestStep_ + 1) % kCapacity;
  }
  --count_;
}

void UndoHistory::Push(const UndoPoint& point) {
  if (!store_) store_ = std::make_unique<Store>();
  Store& store = *store_;
  if (count_ == kCapacity) DropOldest();
  if (count_ > 0) {
    // The step back from `point` to the present newest: the words in which they differ,
    // written after the steps held; where the ring is full the oldest steps give way.
    const std::size_t slot = (oldestStep_ + count_ - 1) % kCapacity;
    if (count_ == 1) changesUsed_ = 0;
    const std::size_t first =
        count_ == 1 ? 0 : (store.steps[oldestStep_].first + changesUsed_) % kChangeCapacity;
    std::size_t length = 0;
    ForEachDifference(store.newest, point, [&](std::size_t word, std::uint16_t value) {
      while (changesUsed_ + length + 1 > kChangeCapacity) DropOldest();
      store.changes[(first + length) % kChangeCapacity] = Change{static_cast<std::uint16_t>(word), value};
      ++length;
    });
    if (count_ == 1) oldestStep_ = slot;
    store.steps[slot] = Step{first, length};
    changesUsed_ += length;
  }
  store.newest = point;
  ++count_;
}

std::optional<UndoPoint> UndoHistory::Pop() {
  if (count_ == 0) return std::nullopt;
  Store& store = *store_;
  const UndoPoint point = store.newest;
  if (count_ > 1) {
    // The newest step turns the point taken out into the one before it.
    const std::size_t slot = (oldestStep_ + count_ - 2) % kCapacity;
    const Step step = store.steps[slot];
    Words words = AsWords(point);
    for (std::size_t i = 0; i < step.length; ++i) {
      const Change change = store.changes[(step.first + i) % kChangeCapacity];
      words[change.word] = change.value;
    }
    std::memcpy(static_cast<void*>(&store.newest), words.data(), sizeof store.newest);
    changesUsed_ -= step.length;
  }
  --count_;
  return point;
}

UndoHistory::Compact UndoHistory::Export() const {
  Compact compact;
  compact.count = count_;
  if (count_ == 0) return compact;
  compact.newest = store_->newest;
  for (std::size_t back = 2; back <= count_; ++back) {
    const Step& step = store_->steps[(oldestStep_ + count_ - back) % kCapacity];
    std::vector<Change>& changes = compact.steps.emplace_back();
    changes.reserve(step.length);
    for (std::size_t i = 0; i < step.length; ++i)
      changes.push_back(store_->changes[(step.first + i) % kChangeCapacity]);
  }
  return compact;
}

void UndoHistory::Import(const Compact& compact) {
  Clear();
  if (compact.count == 0) return;
  // Every point made whole, newest first, then pushed oldest first: the ring is built as
  // the game built it.
  std::vector<UndoPoint> points{compact.newest};
  for (std::size_t i = 0; i + 1 < compact.count && i < compact.steps.size() && i + 1 < kCapacity; ++i) {
    Words words = AsWords(points.back());
    for (const Change& change : compact.steps[i])
      if (change.word < kWords) words[change.word] = change.value;
    UndoPoint& older = points.emplace_back();
    std::memcpy(static_cast<void*>(&older), words.data(), sizeof older);
  }
  for (auto point = points.rbegin(); point != points.rend(); ++point) Push(*point);
}

}  // namespace talework
