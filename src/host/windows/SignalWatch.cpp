// The signal watch of host/SignalWatch.h on Windows, where the console's control events take
// the place of signals: Ctrl-C, Ctrl-Break, closing the console window, logging off and
// shutting down end the input, as SIGINT, SIGTERM and SIGHUP do on POSIX. The system calls
// the handler on a thread of its own; it sets the flag and gives the program a second to
// reach a wait and end by itself, else (or at a second event) ends it at once. There is no
// job control, and no pipe to poll: the waits ask the flag.

#include <windows.h>

#include <atomic>

#include "host/SignalWatch.h"

namespace talework {

struct SignalWatch::Saved {};

namespace {

// How long an ending event waits for the program to reach a wait before it ends it.
constexpr DWORD kGraceMs = 1000;
// The exit status of a program ended by Ctrl-C (STATUS_CONTROL_C_EXIT).
constexpr UINT kEndedStatus = 0xC000013AU;

// The handler runs on a thread the system makes: this flag is the one state it shares,
// with the one SignalWatch.
std::atomic<int> endFlag{0};       // 1 once an ending event came
std::atomic<bool> endSeen{false};  // a wait has seen it: the program ends by itself

BOOL WINAPI NoteEvent(DWORD /*event*/) {
  if (endFlag.exchange(1) != 0) ::ExitProcess(kEndedStatus);  // the second: the player means it
  ::Sleep(kGraceMs);
  if (!endSeen.load()) ::ExitProcess(kEndedStatus);  // no wait was reached in time
  // Seen: the program is ending. Closing the console ends it once this returns; give it
  // the rest of the time the system allows.
  ::Sleep(kGraceMs);
  return TRUE;
}

}  // namespace

SignalWatch::SignalWatch(bool jobControl) : jobControl_(jobControl), saved_(std::make_unique<Saved>()) {
  endFlag = 0;
  endSeen = false;
  ::SetConsoleCtrlHandler(NoteEvent, TRUE);
}

SignalWatch::~SignalWatch() {
  ::SetConsoleCtrlHandler(NoteEvent, FALSE);
}

int SignalWatch::Fd() const {
  return -1;
}

bool SignalWatch::EndAsked() const {
  if (endFlag.load() == 0) return false;
  endSeen = true;
  return true;
}

void SignalWatch::SetEmergencyRestore(int /*fd*/, const struct termios& /*settings*/,
                                      std::string_view /*bytes*/) {}

void IgnoreFileSizeLimitSignal() {}

bool SignalWatch::TakeStop() {
  return false;
}

bool SignalWatch::TakeContinue() {
  return false;
}

void SignalWatch::StopNow() {}

}  // namespace talework
