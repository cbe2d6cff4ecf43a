#pragma once
// Standard input for the plain front-end, read so that SIGHUP, SIGINT and SIGTERM end it:
// a wait for input also waits for those signals (SignalWatch), and once one has come the
// stream ends as at the end of the input, so the program writes its pending rows and ends
// cleanly instead of being killed with them unwritten.

#include <array>
#include <istream>
#include <streambuf>

#include "platform/SignalWatch.h"

namespace talework {

class WatchedInputBuffer : public std::streambuf {
 public:
  WatchedInputBuffer(int fd, const SignalWatch& signals) : fd_(fd), signals_(signals) {}

 protected:
  int_type underflow() override;

 private:
  int fd_ = 0;
  const SignalWatch& signals_;
  std::array<char, 4096> buffer_{};
};

// Standard input, watched; the signals are caught while it lives.
class WatchedStdin {
 public:
  WatchedStdin();
  std::istream& Stream() { return stream_; }

 private:
  SignalWatch signals_{false};
  WatchedInputBuffer buffer_;
  std::istream stream_;
};

}  // namespace talework
