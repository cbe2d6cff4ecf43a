#pragma once
// The host's printer, random source and delay.

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Delay.h"
#include "platform/Printer.h"
#include "platform/Random.h"

namespace talework {

// Echo to a text file, appended, in UTF-8. The file is opened at the first echoed text;
// when it cannot be opened the echo is dropped, as a printer that is not ready would drop it.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::filesystem::path path) : path_(std::move(path)) {}
  void Write(std::string_view bytes) override;
  void WriteLineEnd() override;

 private:
  bool Open();
  std::filesystem::path path_;
  std::ofstream file_;
  bool tried_ = false;
};

// A Mersenne twister; the fraction is built from 53 random bits, so a seed gives the same
// run on every machine.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  double Fraction() override;

 private:
  std::mt19937_64 engine_;
};

// A real pause of `unitMs` per unit; no pause at all when nobody is watching (scripted input).
class SleepDelay : public DelaySource {
 public:
  SleepDelay(int unitMs, bool enabled) : unitMs_(unitMs), enabled_(enabled) {}
  void Pause(int units) override;

 private:
  int unitMs_ = 0;
  bool enabled_ = false;
};

}  // namespace talework
