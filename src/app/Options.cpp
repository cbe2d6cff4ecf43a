#include "app/Options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/FrontendRegistry.h"
#include "base/MessageText.h"
#include "base/Utf8Path.h"
#include "engine/RunSettings.h"
#include "host/SafeFile.h"

// The command line is read with the C library's getopt_long, from the one table of options
// that the settings file and --help read too. A command-line library of C++ (CLI11, which
// taletool keeps) built an object per option and the C++ locale at every start: a fifth
// of the start-up and some 300 KB of resident memory of a plain run.

namespace talework {
namespace {

// One option of the command line and of the settings file (its long name there).
struct OptionSpec {
  std::string_view name;
  std::string_view kind;  // what --help shows after the name ("TEXT:{a,b}"); empty for a flag
  std::string_view help;
  // Takes `value` into `options`; an empty text, or what is wrong with the value.
  std::string (*take)(Options& options, std::string_view value);
  // The kind as shown when it is not known before the program runs (the front-ends' names).
  std::string (*kindNow)() = nullptr;

  std::string KindText() const { return kindNow != nullptr ? kindNow() : std::string(kind); }
};

std::string CouldNotConvert(std::string_view name, std::string_view value) {
  return "Could not convert: --" + std::string(name) + " = " + std::string(value);
}

std::string NotIn(std::string_view name, std::string_view value, std::string_view choices) {
  return "--" + std::string(name) + ": " + std::string(value) + " not in " + std::string(choices);
}

// A text that must be one of `choices`, written as in --help: {a,b,c}.
std::string TakeChoice(std::string& field, std::string_view name, std::string_view value,
                       std::string_view choices) {
  for (std::string_view rest = choices.substr(1, choices.size() - 2); !rest.empty();) {
    const std::size_t comma = std::min(rest.find(','), rest.size());
    if (rest.substr(0, comma) == value) {
      field = std::string(value);
      return {};
    }
    rest.remove_prefix(std::min(comma + 1, rest.size()));
  }
  return NotIn(name, value, choices);
}

// The names --ui takes, from the registry of front-ends, as --help writes choices: {a,b,c}.
std::string FrontendChoices() {
  std::vector<std::string_view> names;
  for (const FrontendEntry& entry : Frontends()) names.emplace_back(entry.name);
  std::sort(names.begin(), names.end());
  std::string choices = "{";
  for (const std::string_view name : names) choices += std::string(name) + (name == names.back() ? "}" : ",");
  return choices;
}

// A whole decimal number (a leading minus for a signed one), nothing else around it.
template <typename Number>
bool ParseNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The values a flag accepts in the settings file and after --developer=.
std::optional<bool> FlagValue(std::string_view value) {
  for (const std::string_view yes : {"true", "yes", "on", "1"})
    if (value == yes) return true;
  for (const std::string_view no : {"false", "no", "off", "0"})
    if (value == no) return false;
  return std::nullopt;
}

// A flag's value: none (the flag given) is on, else as FlagValue reads it; false for a value it does not
// know.
bool TakeFlag(std::string_view name, std::string_view value, std::string& problem) {
  const std::optional<bool> on = value.empty() ? true : FlagValue(value);
  if (!on) problem = CouldNotConvert(name, value);
  return on.value_or(false);
}

// The names are literals, so that getopt_long can take them as C strings.
constexpr std::array<OptionSpec, 16> kOptions{{
    {"ui", "TEXT",
     "Front-end: window (the default at a terminal with a display), terminal (full-screen in the terminal, "
     "the default without a display) or plain (lines in, rows out)",
     [](Options& o, std::string_view v) { return TakeChoice(o.ui, "ui", v, FrontendChoices()); },
     [] { return "TEXT:" + FrontendChoices(); }},
    {"scale", "TEXT:{aspect,integer}", "Window scaling: aspect (4:3 like a CRT, the default) or integer",
     [](Options& o, std::string_view v) { return TakeChoice(o.scale, "scale", v, "{aspect,integer}"); }},
    {"view", "TEXT:{classic,reading}",
     "The view to start in: classic (the exact screen, the default) or reading (the picture above the text "
     "in a scrolling pane); F2 switches",
     [](Options& o, std::string_view v) { return TakeChoice(o.view, "view", v, "{classic,reading}"); }},
    {"pictures", "TEXT:{auto,pixels,blocks}",
     "Pictures in the terminal: auto (in pixels where the terminal says it can, Sixel or kitty; the "
     "default), "
     "pixels (also where it does not say so) or blocks (half blocks)",
     [](Options& o, std::string_view v) {
       return TakeChoice(o.pictures, "pictures", v, "{auto,pixels,blocks}");
     }},
    {"columns", "INT:{40,80,-1}", "Answer the columns question: 40 (pictures), 80 (text) or -1 (trace)",
     [](Options& o, std::string_view v) -> std::string {
       int columns = 0;
       if (!ParseNumber(v, columns)) return CouldNotConvert("columns", v);
       if (columns != 40 && columns != 80 && columns != -1) return NotIn("columns", v, "{40,80,-1}");
       o.columns = columns;
       return {};
     }},
    {"developer", "", "Developer mode: ask for the adventure and its directories",
     [](Options& o, std::string_view v) -> std::string {
       int number = 0;  // a number as well on the command line: not 0 is on
       const std::optional<bool> on = v.empty() ? true : ParseNumber(v, number) ? number != 0 : FlagValue(v);
       if (!on) return CouldNotConvert("developer", v);
       o.developer = *on;
       return {};
     }},
    {"seed", "UINT", "Seed the random source so that a run is repeatable",
     [](Options& o, std::string_view v) -> std::string {
       std::uint64_t seed = 0;
       if (!ParseNumber(v, seed)) return CouldNotConvert("seed", v);
       o.seed = seed;
       return {};
     }},
    {"printer", "TEXT", "File that printer echo (PON) appends to (default PRINTER.TXT)",
     [](Options& o, std::string_view v) { return (o.printer = v, std::string()); }},
    {"save-dir", "TEXT",
     "Directory of the saved games SAVEGA.DAT to SAVEGD.DAT (default: the game directory)",
     [](Options& o, std::string_view v) { return (o.saveDirectory = v, std::string()); }},
    {"screenshot", "TEXT",
     "Write the final screen to this PNG file when the program ends (320x200 in 40 columns, 640x200 in 80)",
     [](Options& o, std::string_view v) { return (o.screenshot = v, std::string()); }},
    {"transcript", "TEXT",
     "Append a transcript of the game to this file: the text as the plain front-end prints it",
     [](Options& o, std::string_view v) { return (o.transcript = v, std::string()); }},
    {"record", "TEXT", "Write every line typed to this file, one a line, to replay later",
     [](Options& o, std::string_view v) { return (o.record = v, std::string()); }},
    {"replay", "TEXT",
     "Take the typed lines from this file (one a line, as --record writes them), then the keyboard",
     [](Options& o, std::string_view v) { return (o.replay = v, std::string()); }},
    {"autosave", "",
     "Keep the game after every turn and offer to go on with it at the next start (the default, except in "
     "the plain front-end)",
     [](Options& o, std::string_view v) {
       std::string problem;
       o.autosave = TakeFlag("autosave", v, problem);
       return problem;
     }},
    {"no-autosave", "", "Neither keep the game nor offer a kept one (as autosave = false)",
     [](Options& o, std::string_view v) {
       std::string problem;
       if (TakeFlag("no-autosave", v, problem)) o.autosave = false;
       return problem;
     }},
    {"fresh", "", "Start a new game without asking, the kept one set aside as the previous one",
     [](Options& o, std::string_view v) {
       std::string problem;
       o.fresh = TakeFlag("fresh", v, problem);
       return problem;
     }},
}};

const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& spec : kOptions)
    if (spec.name == name) return &spec;
  return nullptr;
}

// The program's own version and the engine version whose databases it plays: the two
// numbers a player meets (the start-up screen shows the engine's).
std::string VersionLine() {
  return std::string("talework ") + TALEWORK_VERSION + ", plays databases of engine version " +
         std::to_string(kEngineVersion);
}

constexpr std::string_view kFooter = R"(Keys while typing a command (window, terminal, browser):
  Left, Right, Home, End, Backspace, Delete  edit the line (also Ctrl-A, Ctrl-E, Ctrl-B, Ctrl-F)
  Ctrl-K, Ctrl-U, Ctrl-W    delete to the end, to the start, the word before the cursor
  Up, Down                  recall the lines typed earlier
  Tab                       complete the word from the game's words (twice: list them)
  Ctrl+Z                    take back the last command (window and browser; the terminal suspends)
  F2                        the reading view or the exact screen (the terminal: in 40 columns)
  F3                        the map of the rooms you have been in (F3 or Escape closes it)
  F4, Ctrl and + or -       the reading view's light or dark theme, its font size (window)
  PageUp, PageDown, wheel   show the text that left the screen, a screenful at a time (any other key: back)
  F12                       a screenshot of the screen in its 4:3 shape, 1600x1200 (window)

Lines the interpreter takes itself (in any case):
  #UNDO      take back the last command (up to 100)
  Z          pictures off or on (40 columns)
  PON, POFF  printer echo on, off

Settings file: $XDG_CONFIG_HOME/talework/talework.conf (default ~/.config/talework/talework.conf),
one option a line as `name = value` (columns = 40, scale = integer, developer = true); lines
starting with # are comments; the command line wins.)";

// One line of --help: the name in a column of 30, its text beside it or, for a long
// name, on the next line.
void AddHelpLine(std::string& help, std::string_view name, std::string_view text) {
  constexpr std::size_t kColumn = 30;
  help += "  ";
  help += name;
  help += name.size() + 2 >= kColumn ? "\n" + std::string(kColumn, ' ')
                                     : std::string(kColumn - 2 - name.size(), ' ');
  help += text;
  help += '\n';
}

std::string HelpText() {
  std::string help =
      "talework: plays illustrated text adventures (ADVxx.DAT with R/B/S???.PAK pictures)\n"
      "Usage: talework [OPTIONS] [GAMEDIR]\n\nPositionals:\n";
  AddHelpLine(help, "GAMEDIR TEXT", "Directory of the game to play");
  help += "\nOptions:\n";
  AddHelpLine(help, "-h,--help", "Print this help message and exit");
  AddHelpLine(help, "--version", "Display program version information and exit");
  for (const OptionSpec& spec : kOptions) {
    const std::string kind = spec.KindText();
    AddHelpLine(help, "--" + std::string(spec.name) + (kind.empty() ? "" : " ") + kind, spec.help);
  }
  return help + "\n" + std::string(kFooter) + "\n";
}

// What a command line asks for, before the values are taken.
struct CommandLine {
  std::vector<std::pair<const OptionSpec*, std::string>> given;  // in the order given
  std::string gameDirectory;
  bool help = false;
  bool version = false;
  std::string missing;     // the first option without its value
  std::string unexpected;  // the first argument that is no option and no game directory
};

constexpr int kHelp = 'h';
constexpr int kVersion = 256;
constexpr int kFirstOption = 257;

// getopt_long's table: --help, --version, then every option of kOptions by its index.
std::vector<option> LongOptions() {
  std::vector<option> longOptions{{"help", no_argument, nullptr, kHelp},
                                  {"version", no_argument, nullptr, kVersion}};
  longOptions.reserve(kOptions.size() + 3);
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    const OptionSpec& spec = kOptions[i];
    longOptions.push_back({spec.name.data(), spec.kind.empty() ? optional_argument : required_argument,
                           nullptr, kFirstOption + static_cast<int>(i)});
  }
  longOptions.push_back({});
  return longOptions;
}

void Unexpected(CommandLine& line, std::string_view argument) {
  if (line.unexpected.empty())
    line.unexpected = "The following argument was not expected: " + std::string(argument);
}

void Positional(CommandLine& line, std::string_view argument) {
  if (line.gameDirectory.empty()) {
    line.gameDirectory = argument;
  } else {
    Unexpected(line, argument);
  }
}

// Takes what getopt_long returned (`code`, for the argument `written`) into `line`.
void TakeScanned(CommandLine& line, int code, std::string_view written) {
  if (code == 1) {
    Positional(line, optarg);
  } else if (code == kHelp || (code == '?' && optopt == kHelp)) {  // --help=...: help all the same
    line.help = true;
  } else if (code == kVersion || (code == '?' && optopt == kVersion)) {
    line.version = true;
  } else if (code == '?') {
    Unexpected(line, written.rfind("--", 0) == 0 ? written : "-" + std::string(1, static_cast<char>(optopt)));
  } else if (code == ':') {
    const OptionSpec& spec = kOptions[static_cast<std::size_t>(optopt - kFirstOption)];
    if (line.missing.empty())
      line.missing = "--" + std::string(spec.name) + ": 1 required " + spec.KindText() + " missing";
  } else {
    const OptionSpec& spec = kOptions[static_cast<std::size_t>(code - kFirstOption)];
    line.given.emplace_back(&spec, optarg == nullptr ? "" : optarg);
  }
}

CommandLine ScanCommandLine(const std::vector<std::string>& arguments) {
  const std::vector<option> longOptions = LongOptions();
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  CommandLine line;
  // "-": arguments that are no options come back in their place (code 1); ":": a missing
  // value is told apart from an unknown option, and getopt prints nothing itself.
  optind = 0;  // starts the scan afresh (the C library keeps its place between calls)
  for (int code = 0, before = 1, longIndex = -1;
       (before = std::max(optind, 1), longIndex = -1,
       code = getopt_long(argc, argv.data(), "-:h", longOptions.data(), &longIndex)) != -1;) {
    // getopt_long also takes an unambiguous abbreviation of a long name, which this
    // command line never did: the name as written must be whole.
    const std::string_view written = argv[static_cast<std::size_t>(before)];
    const std::string_view writtenName = written.substr(0, written.find('='));
    if (longIndex >= 0 && writtenName.substr(std::min<std::size_t>(2, writtenName.size())) !=
                              longOptions[static_cast<std::size_t>(longIndex)].name) {
      Unexpected(line, writtenName);
    } else {
      TakeScanned(line, code, written);
    }
  }
  for (int i = optind; i < argc; ++i) Positional(line, argv[static_cast<std::size_t>(i)]);  // after "--"
  return line;
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool Given(const CommandLine& line, const OptionSpec& spec) {
  for (const auto& given : line.given)
    if (given.first == &spec) return true;
  return false;
}

// The most a settings file may hold: a few dozen short lines are all there are.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// Takes the settings of `file` into `options`, each one the command line `line` did not
// give. An empty text when the file is good; else the file and line and what is wrong.
std::string ReadSettings(const std::filesystem::path& file, const CommandLine& line, Options& options) {
  std::error_code missing;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, missing))) return {};
  const FileContent read = ReadRegularFile(file, kMaxSettingsBytes);
  if (!read.bytes) return QuotedForMessage(file.string()) + ": cannot be read: " + read.why;
  const std::string& text = *read.bytes;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view content = Trim(std::string_view(text).substr(start, end - start));
    start = end + 1;
    const std::string where = file.string() + ":" + std::to_string(++number) + ": ";
    if (content.empty() || content.front() == '#' || content.front() == ';') continue;
    const auto equals = content.find('=');
    if (equals == std::string_view::npos) {
      return where + "expected name = value, found " + QuotedForMessage(content);
    }
    const std::string_view name = Trim(content.substr(0, equals));
    std::string_view value = Trim(content.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    const OptionSpec* spec = FindOption(name);
    if (spec == nullptr) {
      return where + "no setting " + QuotedForMessage(name) +
             " (the settings are the long options of --help)";
    }
    if (spec->kind.empty() && !FlagValue(value)) {
      return where + std::string(name) + " is true or false, not " + QuotedForMessage(value);
    }
    Options scratch;
    const std::string problem = spec->take(scratch, value);
    if (!problem.empty()) return where + problem;
    if (!Given(line, *spec)) spec->take(options, value);
  }
  return {};
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments,
                           const std::filesystem::path& settingsFile) {
  ParsedOptions parsed;
  const auto fail = [&parsed](std::string message) {
    parsed.exitStatus = 2;
    parsed.message = std::move(message);
    return parsed;
  };
  // As the command line always behaved: --version before anything else, then what is wrong
  // with a value, then --help, then arguments it does not know.
  const CommandLine line = ScanCommandLine(arguments);
  if (line.version) {
    parsed.exitStatus = 0;
    parsed.message = VersionLine();
    return parsed;
  }
  if (!line.missing.empty()) return fail("talework: " + line.missing + " (try --help)");
  Options& o = parsed.options;
  o.gameDirectory = line.gameDirectory;
  for (const auto& [spec, value] : line.given) {
    const auto times = std::count_if(line.given.begin(), line.given.end(),
                                     [spec = spec](const auto& given) { return given.first == spec; });
    if (times > 1 && !spec->kind.empty()) {
      return fail("talework: --" + std::string(spec->name) + ": At Most 1 required but received " +
                  std::to_string(times) + " (try --help)");
    }
    const std::string problem = spec->take(o, value);
    if (!problem.empty()) return fail("talework: " + problem + " (try --help)");
  }
  if (line.help) {
    parsed.exitStatus = 0;
    parsed.message = HelpText();
    return parsed;
  }
  if (!line.unexpected.empty()) return fail("talework: " + line.unexpected + " (try --help)");
  std::error_code ignored;
  if (!settingsFile.empty() && std::filesystem::is_regular_file(settingsFile, ignored)) {
    const std::string problem = ReadSettings(settingsFile, line, o);
    if (!problem.empty()) return fail("talework: settings file " + problem);
  }
  if (!o.gameDirectory.empty() && !std::filesystem::is_directory(Utf8Path(o.gameDirectory), ignored)) {
    return fail("talework: no game directory " + o.gameDirectory);
  }
  if (!o.saveDirectory.empty()) {
    // Made absolute now: the engine changes its current directory during play, and the
    // saves are to stay where the player meant from where the program was started.
    if (!std::filesystem::is_directory(Utf8Path(o.saveDirectory), ignored)) {
      return fail("talework: no save directory " + o.saveDirectory);
    }
    o.saveDirectory = std::filesystem::absolute(Utf8Path(o.saveDirectory), ignored).string();
  }
  return parsed;
}

}  // namespace talework
