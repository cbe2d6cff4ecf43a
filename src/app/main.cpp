// The talework program: reads the command line, builds the host services and a
// front-end, and runs the engine on them.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string_view>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/GameDirectory.h"
#include "app/Options.h"
#include "platform/HostFileSystem.h"
#include "platform/HostServices.h"
#include "platform/Png.h"
#include "platform/ScreenImage.h"
#include "platform/TextPainter.h"
#include "platform/UserDirectories.h"
#include "platform/VideoBuffer.h"
#include "platform/plain/PlainConsole.h"
#include "platform/terminal/TerminalConsole.h"
#include "platform/window/WindowConsole.h"

namespace fs = std::filesystem;
using namespace talework;

namespace {

bool DisplayAvailable() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// A terminal that curses can drive full-screen: a "dumb" one cannot even move the cursor.
bool ScreenTerminal() {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

// What the screen shows: the graphics screen in 40-column play, else the text screen.
RgbImage RenderScreen(const Engine* engine, const VideoBuffer& video, const ScreenGrid& grid) {
  return engine != nullptr && engine->settings.GraphicsMode ? RenderVideo(video) : RenderText(grid);
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv, argv + argc));
  if (parsed.exitStatus) {
    (*parsed.exitStatus == 0 ? std::cout : std::cerr) << parsed.message << '\n';
    return *parsed.exitStatus;
  }
  const Options& options = parsed.options;
  const fs::path gameDirectory = ChooseGameDirectory(options.gameDirectory, argv[0]);

  const bool atTerminal = ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
  const bool wantWindow = options.ui == "window" || (options.ui.empty() && atTerminal && DisplayAvailable());
  const bool wantTerminal =
      options.ui == "terminal" || (options.ui.empty() && atTerminal && ScreenTerminal());

  HostFileSystem files(gameDirectory);
  FilePrinter printer(options.printer.empty() ? gameDirectory / "PRINTER.TXT"
                                              : fs::absolute(options.printer));
  SeededRandom random(options.seed ? *options.seed : std::random_device{}());
  VideoBuffer video;  // the graphics screen of 40-column play; the console's text is drawn into it too
  std::unique_ptr<Engine> engine;

  std::unique_ptr<GridConsole> console;
  PlainConsole* plain = nullptr;
  TerminalConsole* terminal = nullptr;
  if (wantWindow) {
    try {
      const WindowScaling scaling =
          options.scale == "integer" ? WindowScaling::Integer : WindowScaling::Aspect;
      console = std::make_unique<WindowConsole>(
          [&](const ScreenGrid& grid) { return RenderScreen(engine.get(), video, grid); },
          [&] { return console->Grid().Version() + video.Version(); }, WritePng, scaling, fs::current_path());
    } catch (const std::runtime_error& error) {
      if (options.ui == "window") {
        std::cerr << "talework: " << error.what() << '\n';
        return 1;
      }
    }
  }
  if (!console && wantTerminal) {
    try {
      auto terminalConsole = std::make_unique<TerminalConsole>([&]() -> const VideoBuffer* {
        return engine != nullptr && engine->settings.GraphicsMode ? &video : nullptr;
      });
      terminal = terminalConsole.get();
      console = std::move(terminalConsole);
    } catch (const std::runtime_error& error) {
      if (options.ui == "terminal") std::cerr << "talework: " << error.what() << "; playing plain\n";
    }
  }
  if (!console) {
    auto plainConsole = std::make_unique<PlainConsole>(std::cin, std::cout, ::isatty(STDIN_FILENO) != 0);
    plain = plainConsole.get();
    console = std::move(plainConsole);
  }
  // Pauses are real only when somebody watches: in the window, or typing at a terminal.
  SleepDelay delay(kDelayUnitMs, console.get() != plain || ::isatty(STDIN_FILENO) != 0);
  if (auto* window = dynamic_cast<WindowConsole*>(console.get()))
    delay.SetBeforePause([window] { window->Present(); });
  if (terminal != nullptr) delay.SetBeforePause([terminal] { terminal->Present(); });
  TextPainter painter(video, console->Grid());
  console->Grid().SetPainter(&painter);

  engine = std::make_unique<Engine>(Host{*console, files, printer, random, delay, &video});
  engine->settings.DeveloperMode = options.developer;
  engine->settings.ColumnsAnswer = options.columns;
  engine->settings.SaveDirectory = ChooseSaveDirectory(options.saveDirectory, gameDirectory);
  files.MakeOnFirstWrite(engine->settings.SaveDirectory);
  int status = 0;
  std::string failure;  // an error nothing else caught: the terminal is restored before it is shown
  try {
    status = RunProgram(*engine);
  } catch (const std::exception& error) {
    failure = error.what();
    status = 1;
  }
  if (plain != nullptr) plain->Finish();
  if (terminal != nullptr) terminal->Close();
  if (!failure.empty()) {
    std::cerr << "talework: " << failure << '\n';
  } else if (status != 0 && plain == nullptr) {
    std::cerr << "talework: " << engine->haltReason << '\n';
  }
  if (!options.screenshot.empty()) {
    const std::string error =
        WritePng(options.screenshot, RenderScreen(engine.get(), video, console->Grid()));
    if (!error.empty()) {
      std::cerr << "talework: screenshot: " << error << '\n';
      if (status == 0) status = 1;
    }
  }
  return status;
}
