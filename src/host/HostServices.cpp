/*
 * Echoes text to a file, draws repeatable random fractions and sleeps for pauses, as three classes
 * that share no state.
 */
#include "host/HostServices.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "host/DescriptorOutput.h"
#include "screen/Cp437.h"

namespace talework {

FilePrinter::~FilePrinter() {
  if (fd_ >= 0) ::close(fd_);
}

bool FilePrinter::Open() {
  // One attempt only: after a failure each later write is dropped without trying again.
  if (!tried_) {
    tried_ = true;
    std::string unused;
    fd_ = OpenForAppending(path_, links_, false, unused);
    good_ = fd_ >= 0;
  }
  return good_;
}

// A write that fails stops the echo, as a stream in a failed state would.
void FilePrinter::Write(std::string_view bytes) {
  if (Open()) good_ = WriteAllTo(fd_, Cp437ToUtf8(bytes));
}

void FilePrinter::WriteLineEnd() {
  if (Open()) good_ = WriteAllTo(fd_, "\n");
}

double SeededRandom::Fraction() {
  ++draws_;
  // The top 53 bits times 2^-53 give 0 up to just below 1; one engine step per draw keeps `draws_`
  // right for MoveTo.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void SleepDelay::Pause(int units) {
  if (!enabled_ || units <= 0) return;
  if (beforePause_) beforePause_();
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long long>(units) * unitMs_));
}

}  // namespace talework
