// Standard error pointed at NUL for as long as the object lives (host/QuietStandardError.h).

#include <fcntl.h>
#include <io.h>

#include "host/QuietStandardError.h"

namespace talework {

namespace {
constexpr int kStandardError = 2;
}

QuietStandardError::QuietStandardError() {
  const int quiet = ::_open("NUL", _O_WRONLY | _O_BINARY);
  if (quiet < 0) return;  // left as it is: noisy, but nothing is lost
  saved_ = ::_dup(kStandardError);
  if (saved_ >= 0 && ::_dup2(quiet, kStandardError) < 0) {
    ::_close(saved_);
    saved_ = -1;
  }
  ::_close(quiet);
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0) return;
  ::_dup2(saved_, kStandardError);
  ::_close(saved_);
}

}  // namespace talework
