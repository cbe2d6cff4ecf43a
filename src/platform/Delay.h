#pragma once
// The pause of the delay commands.

namespace talework {

class Delay {
 public:
  virtual ~Delay() = default;
  // Pauses for `units` delay units (nothing for 0 or less).
  virtual void Pause(int units) = 0;
};

}  // namespace talework
