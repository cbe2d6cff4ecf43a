#include "frontends/window/WindowBeep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "host/QuietStandardError.h"

namespace talework {
namespace {

constexpr int kToneHz = 880;
constexpr int kToneMs = 120;
constexpr double kVolume = 0.25;

// A sine tone that fades in and out over a few milliseconds, so it starts without a click.
std::vector<std::int16_t> Tone(int rate) {
  const int samples = rate * kToneMs / 1000;
  const int fade = rate / 200;
  std::vector<std::int16_t> tone(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    const double envelope =
        std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(samples - i) / fade});
    const double value = std::sin(2.0 * std::numbers::pi * kToneHz * i / rate) * envelope * kVolume;
    tone[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value * 32767);
  }
  return tone;
}

}  // namespace

WindowBeep::~WindowBeep() {
  Close();
}

void WindowBeep::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (tried_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  tried_ = false;
}

void WindowBeep::Play() {
  if (!tried_) {
    tried_ = true;
    // Where the device cannot open the beep is silent, and so is the audio library.
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    rate_ = have.freq;
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
  }
  if (device_ == 0 || rate_ <= 0) return;
  const std::vector<std::int16_t> tone = Tone(rate_);
  SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(std::int16_t)));
}

}  // namespace talework
