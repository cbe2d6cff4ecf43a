#pragma once
// The host's printer, random source and delay.

#include <filesystem>
#include <functional>
#include <random>

#include "host/SafeFile.h"
#include "ports/Delay.h"
#include "ports/Printer.h"
#include "ports/Random.h"

namespace talework {

// Echo to a text file, appended, in UTF-8. The file is opened at the first echoed text;
// when it cannot be opened, or is not a regular file (a FIFO, a device; with Links::Refuse
// a link), the echo is dropped, as a printer that is not ready would drop it.
// Written with write(2) on its descriptor: a file stream would set up the streams' locale
// in every run, printer or not.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::filesystem::path path, Links links = Links::Refuse)
      : path_(std::move(path)), links_(links) {}
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;
  void Write(std::string_view bytes) override;
  void WriteLineEnd() override;

 private:
  bool Open();
  std::filesystem::path path_;
  Links links_ = Links::Refuse;
  int fd_ = -1;
  bool good_ = false;
  bool tried_ = false;
};

// A Mersenne twister; the fraction is built from 53 random bits, so a seed gives the same
// run on every machine.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed), seed_(seed) {}
  double Fraction() override;

  // Where the source stands: its seed and the fractions drawn since. A kept game takes it
  // along, so that a game played on draws what it would have drawn.
  std::uint64_t Seed() const { return seed_; }
  std::uint64_t Draws() const { return draws_; }
  // Stands where Seed() and Draws() said (`draws` after reseeding with `seed`).
  void MoveTo(std::uint64_t seed, std::uint64_t draws) {
    engine_.seed(seed);
    engine_.discard(draws);
    seed_ = seed;
    draws_ = draws;
  }

 private:
  std::mt19937_64 engine_;
  std::uint64_t seed_ = 0;
  std::uint64_t draws_ = 0;
};

// A real pause of `unitMs` per unit; no pause at all when nobody is watching (scripted input).
class SleepDelay : public DelaySource {
 public:
  SleepDelay(int unitMs, bool enabled) : unitMs_(unitMs), enabled_(enabled) {}
  void Pause(int units) override;
  // Called before a real pause, so a front-end can show what was written before it.
  void SetBeforePause(std::function<void()> show) { beforePause_ = std::move(show); }

 private:
  int unitMs_ = 0;
  bool enabled_ = false;
  std::function<void()> beforePause_;
};

}  // namespace talework
