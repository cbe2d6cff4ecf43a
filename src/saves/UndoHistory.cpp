#include "saves/UndoHistory.h"

namespace talework {

void UndoHistory::Push(const UndoPoint& point) {
  // Some 250 KB: an engine that is never played (a tool, a test) does not pay for it.
  if (!ring_) ring_ = std::make_unique<std::array<UndoPoint, kCapacity>>();
  newest_ = count_ == 0 ? 0 : (newest_ + 1) % kCapacity;
  (*ring_)[newest_] = point;
  if (count_ < kCapacity) ++count_;
}

std::optional<UndoPoint> UndoHistory::Pop() {
  if (count_ == 0) return std::nullopt;
  UndoPoint point = (*ring_)[newest_];
  newest_ = (newest_ + kCapacity - 1) % kCapacity;
  --count_;
  return point;
}

}  // namespace talework
