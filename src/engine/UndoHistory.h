#pragma once
// The undo history: the game as it stood before each of the last typed lines, so that the
// interpreter's line #UNDO can take a command back. A point holds what a saved game holds
// (GameState) plus the parsed command and the pronoun's noun, which a saved game leaves
// out but which AGAIN and IT refer to, and the rooms seen, which the map shows.
//
// A turn changes a few dozen of the point's 1,200 16-bit words, so only the newest point is
// kept whole; each older one is kept as the words in which it differs from the point after
// it. The differences live in a ring of fixed capacity allocated once, so memory stays flat
// however long the game runs: the oldest point gives way to the newest, and when turns
// change so much that the ring is full, the oldest points give way early.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ParserState.h"
#include "engine/RoomsSeen.h"
#include "world/World.h"

namespace talework {

struct UndoPoint {
  GameState state;
  ParsedCommand command;
  Int16 PronounNoun = 0;
  RoomsSeen seen;  // the map as it stood, taken back with the rest
};

// A point is nothing but 16-bit words, compared, patched and kept in files as such.
inline constexpr std::size_t kUndoPointWords = sizeof(UndoPoint) / sizeof(std::uint16_t);

class UndoHistory {
 public:
  // One word of an older point: where it is and what it held.
  struct Change {
    std::uint16_t word = 0;
    std::uint16_t value = 0;
  };
  // The history as it is kept in a file: the newest point whole, then for each older point,
  // newest first, the words in which it differs from the point after it.
  struct Compact {
    std::size_t count = 0;  // points: the newest and count - 1 steps back (none when 0)
    UndoPoint newest;
    std::vector<std::vector<Change>> steps;
  };

  static constexpr std::size_t kCapacity = 100;
  // Words of difference the ring holds: room for 100 turns that each change 80 words, and
  // always for at least several points even if every word changed.
  static constexpr std::size_t kChangeCapacity = 8192;

  UndoHistory() = default;

  // Keeps `point` as the newest; when the history is full the oldest is dropped.
  void Push(const UndoPoint& point);
  // Takes the newest point out, or nothing when the history is empty.
  std::optional<UndoPoint> Pop();
  // Forgets every point (a new game).
  void Clear();
  std::size_t Size() const { return count_; }

  Compact Export() const;
  // Takes the points of `compact` in place of those held; a change outside the point is
  // dropped, and as with Push the oldest give way when they are more than the ring holds.
  void Import(const Compact& compact);

 private:
  // The differences from one point to the one before it: `length` changes from `first` on,
  // counted around the ring.
  struct Step {
    std::size_t first = 0;
    std::size_t length = 0;
  };
  struct Store {
    UndoPoint newest;
    std::array<Step, kCapacity> steps{};            // a ring, the newest at stepHead - 1
    std::array<Change, kChangeCapacity> changes{};  // a ring of the steps' changes
  };

  void DropOldest();

  // On the heap, as the engine may live on a small stack; made at the first Push, so that a
  // run that ends before its first command never clears its 36 KB.
  std::unique_ptr<Store> store_;
  std::size_t count_ = 0;        // points kept: the newest and count_ - 1 steps back
  std::size_t oldestStep_ = 0;   // ring slot of the oldest step
  std::size_t changesUsed_ = 0;  // changes held by the steps
};

}  // namespace talework
