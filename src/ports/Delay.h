#pragma once
// The pause of the delay commands. (The class is not called Delay: that is the name of
// the handler of command 88, and the two cannot share it.)

namespace talework {

class DelaySource {
 public:
  virtual ~DelaySource() = default;
  // Pauses for `units` delay units (nothing for 0 or less).
  virtual void Pause(int units) = 0;
};

}  // namespace talework
