#include "host/SignalWatch.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace talework {

struct SignalWatch::Saved {
  struct sigaction actions[6]{};
};

namespace {

// The first three end the program; the alarm is the hard end's, the last two job control's.
constexpr std::array<int, 6> kSignals = {SIGHUP, SIGINT, SIGTERM, SIGALRM, SIGTSTP, SIGCONT};
constexpr std::size_t kWatched = 4;  // without job control
// How long an ending signal waits for the program to reach a wait before it ends it.
constexpr unsigned kGraceSeconds = 1;

// A signal handler can reach only process-wide state: these flags and the pipe's ends are
// the one place talework keeps it, and only the handler and the one SignalWatch touch them.
volatile std::sig_atomic_t endFlag = 0;
volatile std::sig_atomic_t stopFlag = 0;
volatile std::sig_atomic_t continueFlag = 0;
volatile std::sig_atomic_t endSignal = 0;  // the ending signal that came first
int pipeRead = -1;
int pipeWrite = -1;
// What a hard end gives back to the terminal; set before the signals can need it.
int restoreFd = -1;
struct termios restoreSettings {};
std::array<char, 256> restoreBytes{};
std::size_t restoreLength = 0;

// Ends the program at once, from the handler: only async-signal-safe calls. The signal
// gets its default action back and is raised again; it is delivered (and ends the
// program) when the handler returns.
void EndNow(int signal) {
  if (restoreFd >= 0) {
    [[maybe_unused]] const ssize_t written = ::write(restoreFd, restoreBytes.data(), restoreLength);
    ::tcsetattr(restoreFd, TCSANOW, &restoreSettings);
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  ::raise(signal);
}

void NoteSignal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGTSTP) {
    stopFlag = 1;
  } else if (signal == SIGCONT) {
    continueFlag = 1;
  } else if (signal == SIGALRM) {
    if (endSignal != 0) EndNow(endSignal);  // no wait was reached in time
  } else if (endFlag != 0) {
    EndNow(signal);  // the second: the player means it
  } else {
    endFlag = 1;
    endSignal = signal;
    ::alarm(kGraceSeconds);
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

SignalWatch::SignalWatch(bool jobControl) : jobControl_(jobControl), saved_(std::make_unique<Saved>()) {
  endFlag = 0;
  stopFlag = 0;
  continueFlag = 0;
  endSignal = 0;
  restoreFd = -1;
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
    pipeRead = ends[0];
    pipeWrite = ends[1];
  }
  const std::size_t count = jobControl_ ? kSignals.size() : kWatched;
  for (std::size_t i = 0; i < count; ++i) {
    sigaction(kSignals[i], nullptr, &saved_->actions[i]);
    if (saved_->actions[i].sa_handler != SIG_IGN) Catch(kSignals[i]);
  }
}

SignalWatch::~SignalWatch() {
  ::alarm(0);
  restoreFd = -1;
  const std::size_t count = jobControl_ ? kSignals.size() : kWatched;
  for (std::size_t i = 0; i < count; ++i) sigaction(kSignals[i], &saved_->actions[i], nullptr);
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
  if (endFlag == 0) return false;
  ::alarm(0);
  endSignal = 0;
  return true;
}

void SignalWatch::SetEmergencyRestore(int fd, const struct termios& settings, std::string_view bytes) {
  restoreFd = -1;  // not used while it changes
  restoreSettings = settings;
  restoreLength = std::min(bytes.size(), restoreBytes.size());
  std::memcpy(restoreBytes.data(), bytes.data(), restoreLength);
  restoreFd = fd;
}

void IgnoreFileSizeLimitSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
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
