#pragma once
// The command line of the talework program.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace talework {

struct Options {
  std::string ui;     // "plain", "terminal" or "window"; empty: chosen from the terminal and the display
  std::string scale;  // window scaling: "aspect" (default) or "integer"
  std::string view;   // the view to start in: "classic" (default) or "reading"
  // How the terminal draws pictures: "auto" (default), "pixels" or "blocks".
  std::string pictures;
  std::optional<int> columns;
  bool developer = false;
  std::optional<std::uint64_t> seed;
  std::string printer;        // empty: PRINTER.TXT in the game directory
  std::string gameDirectory;  // empty: the current directory if it holds a game, else the bundled one
  std::string saveDirectory;  // empty: the current directory of play; made absolute when given
  std::string screenshot;     // empty: no screenshot at the end
  std::string transcript;     // empty: no transcript; else the file it is appended to
  std::string record;         // empty: typed lines are not recorded; else the file they are written to
  std::string replay;         // empty: no replay; else the file of lines to type first

  // The game kept after every turn; unset: kept unless the front-end is plain.
  std::optional<bool> autosave;
  bool fresh = false;  // set a kept game aside without asking
};

struct ParsedOptions {
  Options options;
  // Set when the program is to end at once: 0 after --help or --version, 2 for a wrong
  // command line. `message` is what to show (on standard output for 0, as an error for 2).
  std::optional<int> exitStatus;
  std::string message;
};

// Parses the command line `arguments` (the program name first). `settingsFile`, when it
// names a file, gives the defaults: one option a line as `name = value` (a flag as true or
// false), blank lines and lines starting with # or ; ignored; what the command line gives
// wins. A line that is no setting, or a value the option refuses, ends the program (status
// 2) with the file and the line named.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments,
                           const std::filesystem::path& settingsFile = {});

}  // namespace talework
