#include "app/Options.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Cli11.h"
#include "engine/RunSettings.h"

namespace talework {
namespace {

// The program's own version and the engine version whose databases it plays: the two
// numbers a player meets (the start-up screen shows the engine's).
std::string VersionLine() {
  return std::string("talework ") + TALEWORK_VERSION + ", plays databases of engine version " +
         std::to_string(kEngineVersion);
}

constexpr const char* kFooter = R"(Keys while typing a command (window, terminal, browser):
  Left, Right, Home, End, Backspace, Delete  edit the line (also Ctrl-A, Ctrl-E, Ctrl-B, Ctrl-F)
  Ctrl-K, Ctrl-U, Ctrl-W    delete to the end, to the start, the word before the cursor
  Up, Down                  recall the lines typed earlier
  Tab                       complete the word from the game's words (twice: list them)
  Ctrl+Z                    take back the last command (window and browser; the terminal suspends)
  PageUp, PageDown, wheel   show the text that left the screen

Lines the interpreter takes itself (in any case):
  #UNDO      take back the last command (up to 100)
  Z          pictures off or on (40 columns)
  PON, POFF  printer echo on, off

Settings file: $XDG_CONFIG_HOME/talework/talework.conf (default ~/.config/talework/talework.conf),
one option a line as `name = value` (columns = 40, scale = integer, developer = true); lines
starting with # are comments; the command line wins.)";

// Every option of the command line, for the command line and the settings file alike.
void AddOptions(CLI::App& app, Options& o) {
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
  app.add_option("--transcript", o.transcript,
                 "Append a transcript of the game to this file: the text as the plain front-end prints it");
  app.add_option("--record", o.record, "Write every line typed to this file, one a line, to replay later");
  app.add_option(
      "--replay", o.replay,
      "Take the typed lines from this file (one a line, as --record writes them), then the keyboard");
  app.add_option("GAMEDIR", o.gameDirectory, "Directory of the game to play");
  app.footer(kFooter);
}

// Parses `arguments` (without the program name) into `options`; throws CLI11's errors.
void Parse(const std::vector<std::string>& arguments, CLI::App& app) {
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  app.parse(reversed);
}

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// The settings file as arguments, each setting the command line did not give (`given`
// tells). An empty `problem` when the file is good; else the file and line and what is wrong.
struct SettingsRead {
  std::vector<std::string> arguments;
  std::string problem;
};

SettingsRead ReadSettings(const std::filesystem::path& file, std::string_view text,
                          const std::function<bool(const std::string& name)>& given) {
  SettingsRead read;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string where = file.string() + ":" + std::to_string(number) + ": ";
    const std::string content = Trim(line);
    if (content.empty() || content.front() == '#' || content.front() == ';') continue;
    const auto equals = content.find('=');
    if (equals == std::string::npos) {
      read.problem = where + "expected name = value, found \"" + content + "\"";
      return read;
    }
    const std::string name = Trim(std::string_view(content).substr(0, equals));
    std::string value = Trim(std::string_view(content).substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);

    Options scratch;
    CLI::App check;
    AddOptions(check, scratch);
    const CLI::Option* option = check.get_option_no_throw("--" + name);
    if (name.empty() || name == "help" || name == "version" || option == nullptr) {
      read.problem = where + "no setting \"" + name + "\" (the settings are the long options of --help)";
      return read;
    }
    std::vector<std::string> arguments;
    if (option->get_items_expected_max() == 0) {  // a flag: true or false
      if (value == "true" || value == "yes" || value == "on" || value == "1") {
        arguments = {"--" + name};
      } else if (!(value == "false" || value == "no" || value == "off" || value == "0")) {
        read.problem = where + name + " is true or false, not \"" + value + "\"";
        return read;
      }
    } else {
      arguments = {"--" + name, value};
    }
    try {
      Parse(arguments, check);
    } catch (const CLI::ParseError& error) {
      read.problem = where + error.what();
      return read;
    }
    if (!given(name)) read.arguments.insert(read.arguments.end(), arguments.begin(), arguments.end());
  }
  return read;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments,
                           const std::filesystem::path& settingsFile) {
  ParsedOptions parsed;
  std::vector<std::string> commandLine(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
  CLI::App app{"talework: plays illustrated text adventures (ADVxx.DAT with R/B/S???.PAK pictures)",
               "talework"};
  AddOptions(app, parsed.options);
  try {
    Parse(commandLine, app);
    // The settings file gives what the command line leaves open; it is parsed in front of
    // the command line, with only the options the command line does not give.
    std::error_code ignored;
    if (!settingsFile.empty() && std::filesystem::is_regular_file(settingsFile, ignored)) {
      std::ifstream in(settingsFile, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const SettingsRead settings = ReadSettings(
          settingsFile, text, [&app](const std::string& name) { return app.count("--" + name) > 0; });
      if (!settings.problem.empty()) {
        parsed.exitStatus = 2;
        parsed.message = "talework: settings file " + settings.problem;
        return parsed;
      }
      if (!settings.arguments.empty()) {
        parsed.options = Options{};
        CLI::App combined;
        AddOptions(combined, parsed.options);
        std::vector<std::string> all = settings.arguments;
        all.insert(all.end(), commandLine.begin(), commandLine.end());
        Parse(all, combined);
      }
    }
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
  Options& o = parsed.options;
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
