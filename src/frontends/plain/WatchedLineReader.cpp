// The cutting of lines of WatchedLineReader (frontends/plain/WatchedInput.h), the same on
// every system; only Fill, which waits for input and for the ending signals, is each
// system's own (WatchedInput.cpp, windows/WatchedInput.cpp).

#include "frontends/plain/WatchedInput.h"

#include <algorithm>

namespace talework {

std::optional<std::string> WatchedLineReader::ReadLine() {
  if (ended_) return std::nullopt;
  std::string line;
  bool any = false;
  for (;;) {
    if (next_ == filled_ && !Fill()) {
      ended_ = true;
      if (!any) return std::nullopt;
      return line;
    }
    const char* start = buffer_.data() + next_;
    const char* end = buffer_.data() + filled_;
    const char* newline = std::find(start, end, '\n');
    line.append(start, newline);
    any = true;
    next_ = static_cast<std::size_t>(newline - buffer_.data());
    if (newline != end) {
      ++next_;
      return line;
    }
  }
}

}  // namespace talework
