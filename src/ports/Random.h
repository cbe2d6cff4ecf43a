#pragma once
// The engine's one source of chance: the chance test of automatic rules and the random
// variable command draw from it, so a seeded run is repeatable.

#include <cstdint>

namespace talework {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform fraction in [0, 1).
  virtual double Fraction() = 0;
};

// A uniform whole number from 0 to `bound` - 1: the integer part of a fraction times bound.
inline int RandomBelow(RandomSource& random, int bound) {
  const int value = static_cast<int>(random.Fraction() * bound);
  return value < bound ? value : bound - 1;
}

}  // namespace talework
