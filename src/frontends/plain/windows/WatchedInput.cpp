// Standard input for the plain front-end on Windows (frontends/plain/WatchedInput.h). There
// is no poll(): a console's Ctrl-C ends a console read by itself, and the watch's flag is
// asked before and after each read. A console is read as wide text (ReadConsoleW), since
// its UTF-8 byte reads lose what is not ASCII, and given on as UTF-8 without the carriage
// returns; a file or a pipe is read as bytes, as on POSIX.

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "frontends/plain/WatchedInput.h"
#include "host/windows/WindowsText.h"

namespace talework {
namespace {

// Reads what the console has typed into `buffer` as UTF-8; the number of bytes, or -1.
long ReadConsoleBytes(HANDLE console, std::array<char, 4096>& buffer) {
  std::array<wchar_t, 1024> wide{};
  DWORD got = 0;
  if (!::ReadConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &got, nullptr)) return -1;
  std::string text = Utf8FromWide(std::wstring_view(wide.data(), got));
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  // A Ctrl-Z at the start of a line ends the input, as the console's own readers take it.
  if (text.size() >= 1 && text[0] == '\x1a') return 0;
  const std::size_t size = std::min(text.size(), buffer.size());
  std::memcpy(buffer.data(), text.data(), size);
  return static_cast<long>(size);
}

}  // namespace

bool WatchedLineReader::Fill() {
  for (;;) {
    if (signals_.EndAsked()) return false;
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd_));
    DWORD mode = 0;
    long got = 0;
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
      got = ReadConsoleBytes(handle, buffer_);
    } else {
      got = ::_read(fd_, buffer_.data(), static_cast<unsigned>(buffer_.size()));
    }
    if (signals_.EndAsked()) return false;
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    next_ = 0;
    filled_ = static_cast<std::size_t>(got);
    return true;
  }
}

WatchedStdin::WatchedStdin() : reader_(0, signals_) {}

}  // namespace talework
