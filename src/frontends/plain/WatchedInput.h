#pragma once
// Standard input for the plain front-end, read so that SIGHUP, SIGINT and SIGTERM end it:
// a wait for input also waits for those signals (SignalWatch), and once one has come the
// input ends as at its end, so the program writes its pending rows and ends cleanly
// instead of being killed with them unwritten.

#include <array>
#include <optional>
#include <string>

#include "host/SignalWatch.h"

namespace talework {

// Lines read from a descriptor with read(2) through a buffer of its own, as std::getline
// cuts them: a last line without a newline still counts, and after the end nothing more.
class WatchedLineReader {
 public:
  WatchedLineReader(int fd, const SignalWatch& signals) : fd_(fd), signals_(signals) {}
  std::optional<std::string> ReadLine();

 private:
  // Refills the buffer; false at the end of the input or once an ending signal came.
  bool Fill();

  int fd_ = 0;
  const SignalWatch& signals_;
  bool ended_ = false;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  std::array<char, 4096> buffer_{};
};

// Standard input, watched; the signals are caught while it lives.
class WatchedStdin {
 public:
  WatchedStdin();
  std::optional<std::string> ReadLine() { return reader_.ReadLine(); }

 private:
  SignalWatch signals_{false};
  WatchedLineReader reader_;
};

}  // namespace talework
