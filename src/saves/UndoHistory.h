#pragma once
// The undo history: the game as it stood before each of the last typed lines, so that the
// interpreter's line #UNDO can take a command back. A point holds what a saved game holds
// (GameState) plus the parsed command and the pronoun's noun, which a saved game leaves
// out but which AGAIN and IT refer to. The points live in a ring of fixed capacity
// allocated once, with the first point, so memory stays flat however long the game runs:
// the oldest point gives way to the newest.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "parser/ParserState.h"
#include "world/World.h"

namespace talework {

struct UndoPoint {
  GameState state;
  ParsedCommand command;
  Int16 PronounNoun = 0;
};

class UndoHistory {
 public:
  static constexpr std::size_t kCapacity = 100;

  // Keeps `point` as the newest; when the ring is full the oldest is dropped.
  void Push(const UndoPoint& point);
  // Takes the newest point out, or nothing when the history is empty.
  std::optional<UndoPoint> Pop();
  // Forgets every point (a new game); the ring is kept for the next.
  void Clear() { count_ = 0; }
  std::size_t Size() const { return count_; }

 private:
  std::unique_ptr<std::array<UndoPoint, kCapacity>>
      ring_;                // on the heap: the engine may live on a small stack; made by Push
  std::size_t newest_ = 0;  // slot of the newest point, when count_ > 0
  std::size_t count_ = 0;
};

}  // namespace talework
