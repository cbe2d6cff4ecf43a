#pragma once
// An engine on scripted host services, for tests: typed lines come from a string, screen
// rows go to a string exactly as the plain front-end writes them, files live in a fresh
// temporary directory, the printer is recorded and the random source is seeded.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "frontends/plain/PlainConsole.h"
#include "host/HostFileSystem.h"
#include "screen/TextPainter.h"
#include "screen/VideoBuffer.h"

namespace talework::test {

// A temporary directory removed with its content at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

class RecordingPrinter : public Printer {
 public:
  void Write(std::string_view bytes) override { text += bytes; }
  void WriteLineEnd() override { text += '\n'; }
  std::string text;
};

class FixedRandom : public RandomSource {
 public:
  double Fraction() override {
    if (fractions.empty()) return 0.0;
    const double value = fractions[next % fractions.size()];
    ++next;
    return value;
  }
  std::vector<double> fractions;
  std::size_t next = 0;
};

class NoDelay : public DelaySource {
 public:
  void Pause(int units) override { paused += units > 0 ? units : 0; }
  int paused = 0;
};

class TestEngine {
 public:
  explicit TestEngine(const std::string& input = "");

  Engine& engine() { return *engine_; }
  Engine* operator->() { return engine_.get(); }
  PlainConsole& console() { return console_; }
  TempDir& dir() { return dir_; }
  RecordingPrinter& printer() { return printer_; }
  FixedRandom& random() { return random_; }
  NoDelay& delay() { return delay_; }

  // Gives the engine a graphics screen, with the console's text drawn into it as the
  // program does. Without it the engine has none (host.video is null).
  VideoBuffer& AttachVideo();
  // Makes the engine use `files` (which must outlive it) instead of the temporary
  // directory: a new engine on the same console, so call it first.
  void UseFiles(FileSystem& files);
  // Sets the screen width (and graphics mode for 40) without the start-up questions.
  void SetColumns(int columns);
  // Loads the database text into the world as a game start would, without printing.
  void Load(const std::string& databaseText);
  // Everything the plain front-end has written so far plus every row still on the screen.
  std::string Output();
  // The rows written so far, without flushing the screen.
  std::string Written() const { return out_.str(); }

 private:
  TempDir dir_;
  std::istringstream in_;
  std::ostringstream out_;
  PlainConsole console_;
  HostFileSystem files_;
  RecordingPrinter printer_;
  FixedRandom random_;
  NoDelay delay_;
  VideoBuffer video_;
  TextPainter painter_{video_, console_.Grid()};
  std::unique_ptr<Engine> engine_;
};

}  // namespace talework::test
