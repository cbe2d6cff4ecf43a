// Plays the sample game with arbitrary typed lines: whatever the player types, the engine
// answers, never crashes, hangs or reads outside a table. The first byte picks 40 or 80
// columns (and the trace), the rest is the input.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/Engine.h"
#include "app/Game.h"
#include "platform/HostFileSystem.h"
#include "platform/HostServices.h"
#include "platform/TextPainter.h"
#include "platform/VideoBuffer.h"
#include "platform/plain/PlainConsole.h"

namespace {

class NullPrinter : public talework::Printer {
 public:
  void Write(std::string_view) override {}
  void WriteLineEnd() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const int kColumns[] = {40, 80, -1};
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::ostringstream out;
  talework::PlainConsole console(in, out, false);
  talework::HostFileSystem files(TALEWORK_DATA_DIR "/games/sample");
  NullPrinter printer;
  talework::SeededRandom random(data[0]);
  talework::SleepDelay delay(0, false);
  talework::VideoBuffer video;
  talework::TextPainter painter(video, console.Grid());
  console.Grid().SetPainter(&painter);
  talework::Engine engine(talework::Host{console, files, printer, random, delay, &video});
  engine.settings.ColumnsAnswer = kColumns[data[0] % 3];
  // Saving would write into the sample game: point the saves at a scratch directory.
  engine.settings.SaveDirectory = "/tmp";
  talework::RunProgram(engine);
  return 0;
}
