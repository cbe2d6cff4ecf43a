#pragma once
// The signals a front-end answers in its waits, turned into something a wait can see: a
// flag, and a byte on a pipe that poll() waits for along with the keyboard (the self-pipe
// way, so that a signal arriving just before a wait is not missed). The handler does
// nothing else; the front-end does the work (gives the terminal back, closes the window)
// in its own time, at the next wait.
//
// SIGHUP, SIGINT and SIGTERM end the input, so the program ends as at the end of input:
// the pending rows written, the terminal given back, the window closed. That needs the
// program to reach a wait: when it does not within a second (it is blocked somewhere
// else), or when a second ending signal comes, the program ends at once, as the signal's
// default action would end it, after the terminal is given back as far as a signal
// handler can (SetEmergencyRestore). With job control,
// SIGTSTP (Ctrl-Z at a terminal) and SIGCONT are caught too, so that a terminal front-end
// can give the terminal back before it stops and redraw its screen when it goes on.

#include <memory>
#include <string_view>

struct termios;

namespace talework {

class SignalWatch {
 public:
  // Catches the signals until destroyed (one watch at a time). A signal ignored on purpose
  // (as under nohup) stays ignored.
  explicit SignalWatch(bool jobControl);
  // Restores the handling there was before.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable once a caught signal has come, to poll along with the input; -1 when no pipe
  // could be made (then only the flags tell).
  int Fd() const;
  // Whether an ending signal has come (it stays so). A wait that asks has been reached, so
  // the program will end by itself: the hard end after a second is called off.
  bool EndAsked() const;
  // What a hard end writes to `fd` (the terminal) and the terminal settings it restores
  // there, so that a shell is usable after it. `bytes` is cut at 256 bytes.
  void SetEmergencyRestore(int fd, const struct termios& settings, std::string_view bytes);
  // Whether a stop (SIGTSTP) or a continue (SIGCONT) has come since the last call, and
  // empties the pipe.
  bool TakeStop();
  bool TakeContinue();
  // Stops the program as SIGTSTP would have, once the caller has given the terminal back;
  // returns when it is continued.
  void StopNow();

 private:
  bool jobControl_ = false;
  // How the signals were handled before the watch: the system's own records.
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

// A write beyond the file size limit (ulimit -f) fails with EFBIG, reported like a full
// disk, instead of the signal killing the program in the middle of a save.
void IgnoreFileSizeLimitSignal();

}  // namespace talework
