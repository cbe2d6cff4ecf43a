#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "engine/RunSettings.h"

namespace talework {
namespace {

// The program's own version and the engine version whose databases it plays: the two
// numbers a player meets (the start-up screen shows the engine's).
std::string VersionLine() {
  return std::string("talework ") + TALEWORK_VERSION + ", plays databases of engine version " +
         std::to_string(kEngineVersion);
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  CLI::App app{"talework: plays illustrated text adventures (ADVxx.DAT with R/B/S???.PAK pictures)",
               "talework"};
  app.set_version_flag("--version", VersionLine());
  app.add_option("--ui", o.ui,
                 "Front-end: window (the default at a terminal with a display), terminal (full-screen in "
                 "the terminal, the default without a display) or plain (lines in, rows out)")
      ->check(CLI::IsMember({"plain", "terminal", "window"}));
  app.add_option("--scale", o.scale, "Window scaling: aspect (4:3 like a CRT, the default) or integer")
      ->check(CLI::IsMember({"aspect", "integer"}));
  app.add_option("--columns", o.columns,
                 "Answer the columns question: 40 (pictures), 80 (text) or -1 (trace)")
      ->check(CLI::IsMember({40, 80, -1}));
  app.add_flag("--developer", o.developer, "Developer mode: ask for the adventure and its directories");
  app.add_option("--seed", o.seed, "Seed the random source so that a run is repeatable");
  app.add_option("--printer", o.printer, "File that printer echo (PON) appends to (default PRINTER.TXT)");
  app.add_option("--save-dir", o.saveDirectory,
                 "Directory of the saved games SAVEGA.DAT to SAVEGD.DAT (default: the game directory)");
  app.add_option("--screenshot", o.screenshot,
                 "Write the final screen to this PNG file when the program ends (320x200 in 40 columns, "
                 "640x200 in 80)");
  app.add_option("GAMEDIR", o.gameDirectory, "Directory of the game to play");

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  if (!reversed.empty()) reversed.pop_back();  // the program name
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    parsed.exitStatus = 0;
    parsed.message = app.help();
    return parsed;
  } catch (const CLI::CallForVersion&) {
    parsed.exitStatus = 0;
    parsed.message = VersionLine();
    return parsed;
  } catch (const CLI::ParseError& error) {
    parsed.exitStatus = 2;
    parsed.message = std::string("talework: ") + error.what() + " (try --help)";
    return parsed;
  }
  std::error_code ignored;
  if (!o.gameDirectory.empty() && !std::filesystem::is_directory(o.gameDirectory, ignored)) {
    parsed.exitStatus = 2;
    parsed.message = "talework: no game directory " + o.gameDirectory;
    return parsed;
  }
  if (!o.saveDirectory.empty()) {
    // Made absolute now: the engine changes its current directory during play, and the
    // saves are to stay where the player meant from where the program was started.
    if (!std::filesystem::is_directory(o.saveDirectory, ignored)) {
      parsed.exitStatus = 2;
      parsed.message = "talework: no save directory " + o.saveDirectory;
      return parsed;
    }
    o.saveDirectory = std::filesystem::absolute(o.saveDirectory, ignored).string();
  }
  return parsed;
}

}  // namespace talework
