// The talework program: reads the command line, builds the host services and a
// front-end, and runs the engine on them.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <random>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/GameDirectory.h"
#include "app/Options.h"
#include "platform/HostFileSystem.h"
#include "platform/HostServices.h"
#include "platform/Png.h"
#include "platform/ScreenImage.h"
#include "platform/TextPainter.h"
#include "platform/VideoBuffer.h"
#include "platform/plain/PlainConsole.h"

namespace fs = std::filesystem;
using namespace talework;

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv, argv + argc));
  if (parsed.exitStatus) {
    (*parsed.exitStatus == 0 ? std::cout : std::cerr) << parsed.message << '\n';
    return *parsed.exitStatus;
  }
  const Options& options = parsed.options;
  const fs::path gameDirectory = ChooseGameDirectory(options.gameDirectory, argv[0]);

  const bool inputIsTerminal = ::isatty(STDIN_FILENO) != 0;
  HostFileSystem files(gameDirectory);
  FilePrinter printer(options.printer.empty() ? gameDirectory / "PRINTER.TXT"
                                              : fs::absolute(options.printer));
  SeededRandom random(options.seed ? *options.seed : std::random_device{}());
  SleepDelay delay(kDelayUnitMs, inputIsTerminal);
  PlainConsole console(std::cin, std::cout, inputIsTerminal);
  // The graphics screen of 40-column play; the console's text is drawn into it too.
  VideoBuffer video;
  TextPainter painter(video, console.Grid());
  console.Grid().SetPainter(&painter);

  Engine engine(Host{console, files, printer, random, delay, &video});
  engine.settings.DeveloperMode = options.developer;
  engine.settings.ColumnsAnswer = options.columns;
  engine.settings.SaveDirectory = options.saveDirectory;
  int status = RunProgram(engine);
  console.Finish();
  if (!options.screenshot.empty()) {
    const RgbImage image = engine.settings.GraphicsMode ? RenderVideo(video) : RenderText(console.Grid());
    if (const std::string error = WritePng(options.screenshot, image); !error.empty()) {
      std::cerr << "talework: screenshot: " << error << '\n';
      if (status == 0) status = 1;
    }
  }
  return status;
}
