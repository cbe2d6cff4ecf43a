#pragma once
// Standard error pointed at /dev/null for as long as the object lives, for a library call
// that prints its own complaints there: an audio library on a machine without sound fills
// the player's terminal with lines about missing sound cards, when all the caller wants to
// know is whether the device opened. Standard error is put back as it was at the end.

namespace talework {

class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;  // the descriptor standard error was, while it is quiet
};

}  // namespace talework
