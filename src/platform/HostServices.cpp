/*
 * Appends echoed text to a file, draws seeded fractions and sleeps for delays.
 */
#include "platform/HostServices.h"

#include <chrono>
#include <thread>

#include "platform/Cp437.h"

namespace talework {

bool FilePrinter::Open() {
  // One try only: after a failed open, later writes are dropped without another.
  if (!tried_) {
    tried_ = true;
    file_.open(path_, std::ios::app | std::ios::binary);
  }
  return file_.is_open() && file_.good();
}

void FilePrinter::Write(std::string_view bytes) {
  if (!Open()) return;
  file_ << Cp437ToUtf8(bytes);
  file_.flush();
}

void FilePrinter::WriteLineEnd() {
  if (!Open()) return;
  file_ << '\n';
  file_.flush();
}

double SeededRandom::Fraction() {
  // The top 53 bits times 2^-53 give 0 up to, but not including, 1.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void SleepDelay::Pause(int units) {
  if (!enabled_ || units <= 0) return;
  if (beforePause_) beforePause_();
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long long>(units) * unitMs_));
}

}  // namespace talework
