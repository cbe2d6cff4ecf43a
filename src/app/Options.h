#pragma once
// The command line of the talework program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talework {

struct Options {
  std::string ui;     // "plain", "terminal" or "window"; empty: chosen from the terminal and the display
  std::string scale;  // window scaling: "aspect" (default) or "integer"
  std::optional<int> columns;
  bool developer = false;
  std::optional<std::uint64_t> seed;
  std::string printer;        // empty: PRINTER.TXT in the game directory
  std::string gameDirectory;  // empty: the current directory if it holds a game, else the bundled one
  std::string saveDirectory;  // empty: the current directory of play; made absolute when given
  std::string screenshot;     // empty: no screenshot at the end
};

struct ParsedOptions {
  Options options;
  // Set when the program is to end at once: 0 after --help or --version, 2 for a wrong
  // command line. `message` is what to show (on standard output for 0, as an error for 2).
  std::optional<int> exitStatus;
  std::string message;
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

}  // namespace talework
