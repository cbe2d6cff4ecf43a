#pragma once
// The window's beep as sound: a short tone on the default audio device. Where there is no
// audio device (a server, a test display) it is silent and nothing fails.

#include <SDL.h>

namespace talework {

class WindowBeep {
 public:
  WindowBeep() = default;
  ~WindowBeep();
  WindowBeep(const WindowBeep&) = delete;
  WindowBeep& operator=(const WindowBeep&) = delete;

  // Plays the tone; the device is opened the first time (and never tried again if it fails).
  void Play();
  // Closes the device (before SDL is shut down); a later Play opens it again.
  void Close();

 private:
  SDL_AudioDeviceID device_ = 0;
  bool tried_ = false;
  int rate_ = 0;
};

}  // namespace talework
