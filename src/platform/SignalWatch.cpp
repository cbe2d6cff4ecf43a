#include "platform/SignalWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace talework {
namespace {

constexpr std::array<int, 5> kSignals = {SIGHUP, SIGINT, SIGTERM, SIGTSTP, SIGCONT};
constexpr std::size_t kEndSignals = 3;  // the first three end the program

// A signal handler can reach only process-wide state: these flags and the pipe's ends are
// the one place talework keeps it, and only the handler and the one SignalWatch touch them.
volatile std::sig_atomic_t endFlag = 0;
volatile std::sig_atomic_t stopFlag = 0;
volatile std::sig_atomic_t continueFlag = 0;
int pipeRead = -1;
int pipeWrite = -1;

void NoteSignal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGTSTP) {
    stopFlag = 1;
  } else if (signal == SIGCONT) {
    continueFlag = 1;
  } else {
    endFlag = 1;
  }
  if (pipeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeWrite, &byte, 1);  // full: already readable
  }
  errno = savedErrno;
}

void Catch(int signal) {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // the waits poll the pipe; other calls go on undisturbed
  sigaction(signal, &action, nullptr);
}

void Drain() {
  if (pipeRead < 0) return;
  char bytes[64];
  while (::read(pipeRead, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

SignalWatch::SignalWatch(bool jobControl) : jobControl_(jobControl) {
  endFlag = 0;
  stopFlag = 0;
  continueFlag = 0;
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
    pipeRead = ends[0];
    pipeWrite = ends[1];
  }
  const std::size_t count = jobControl_ ? kSignals.size() : kEndSignals;
  for (std::size_t i = 0; i < count; ++i) {
    sigaction(kSignals[i], nullptr, &saved_[i]);
    if (saved_[i].sa_handler != SIG_IGN) Catch(kSignals[i]);
  }
}

SignalWatch::~SignalWatch() {
  const std::size_t count = jobControl_ ? kSignals.size() : kEndSignals;
  for (std::size_t i = 0; i < count; ++i) sigaction(kSignals[i], &saved_[i], nullptr);
  const int readEnd = pipeRead;
  const int writeEnd = pipeWrite;
  pipeRead = pipeWrite = -1;
  if (readEnd >= 0) ::close(readEnd);
  if (writeEnd >= 0) ::close(writeEnd);
}

int SignalWatch::Fd() const {
  return pipeRead;
}

bool SignalWatch::EndAsked() const {
  return endFlag != 0;
}

bool SignalWatch::TakeStop() {
  Drain();
  const bool stop = stopFlag != 0;
  stopFlag = 0;
  return stop;
}

bool SignalWatch::TakeContinue() {
  Drain();
  const bool resumed = continueFlag != 0;
  continueFlag = 0;
  return resumed;
}

void SignalWatch::StopNow() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  ::raise(SIGTSTP);  // the program stops here until it is continued
  Catch(SIGTSTP);
}

}  // namespace talework
