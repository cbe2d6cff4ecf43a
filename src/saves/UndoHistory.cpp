#include "saves/UndoHistory.h"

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

// The points are compared in blocks: a turn leaves most blocks alone, and a block that
// is equal costs one memcmp.
constexpr std::size_t kBlockWords = 32;

// Calls `differs(word, beforeValue)` for every word in which the points differ, in order.
template <class F>
void ForEachDifference(const UndoPoint& before, const UndoPoint& after, F differs) {
  const auto* a = reinterpret_cast<const unsigned char*>(&before);
  const auto* b = reinterpret_cast<const unsigned char*>(&after);
  for (std::size_t start = 0; start < kWords; start += kBlockWords) {
    const std::size_t words = std::min(kBlockWords, kWords - start);
    const std::size_t offset = start * sizeof(std::uint16_t);
    if (std::memcmp(a + offset, b + offset, words * sizeof(std::uint16_t)) == 0) continue;
    std::array<std::uint16_t, kBlockWords> x{};
    std::array<std::uint16_t, kBlockWords> y{};
    std::memcpy(x.data(), a + offset, words * sizeof(std::uint16_t));
    std::memcpy(y.data(), b + offset, words * sizeof(std::uint16_t));
    for (std::size_t w = 0; w < words; ++w) {
      if (x[w] != y[w]) differs(start + w, x[w]);
    }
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
  Store& store = *store_;
  if (count_ == kCapacity) DropOldest();
  if (count_ > 0) {
    // The step back from `point` to the present newest: the words in which they differ.
    std::size_t length = 0;
    ForEachDifference(store.newest, point, [&length](std::size_t, std::uint16_t) { ++length; });
    while (count_ > 0 && changesUsed_ + length > kChangeCapacity) DropOldest();
    if (count_ > 0) {
      const std::size_t slot = (oldestStep_ + count_ - 1) % kCapacity;
      const std::size_t first =
          count_ == 1 ? 0 : (store.steps[oldestStep_].first + changesUsed_) % kChangeCapacity;
      if (count_ == 1) changesUsed_ = 0;
      store.steps[slot] = Step{first, length};
      std::size_t at = first;
      ForEachDifference(store.newest, point, [&store, &at](std::size_t word, std::uint16_t value) {
        store.changes[at] = Change{static_cast<std::uint16_t>(word), value};
        at = (at + 1) % kChangeCapacity;
      });
      changesUsed_ += length;
      if (count_ == 1) oldestStep_ = slot;
    }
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

}  // namespace talework
