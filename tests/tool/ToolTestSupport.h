#pragma once
// Helpers for the taletool tests: compiling source held in memory, running the command
// line in the test's process.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "taletool/Compiler.h"
#include "taletool/TaleTool.h"

namespace talework::tool::test {

// Source files by name; CompileTale reads them from here.
struct SourceFiles {
  std::map<std::string, std::string> files;

  CompileResult Compile(const std::string& main = "game.tale") const {
    return CompileTale(main, [this](const std::string& path) -> std::optional<std::string> {
      const auto found = files.find(path);
      if (found == files.end()) return std::nullopt;
      return found->second;
    });
  }
};

// All errors, one per line, for a failure message.
inline std::string ErrorText(const CompileResult& result) {
  std::string text;
  for (const Diagnostic& d : result.errors) text += FormatDiagnostic(d) + "\n";
  return text;
}

// What a run of the taletool command line gave.
// A game of one room and one verb, for the tests of taletool's commands as a program.
inline constexpr const char* kSmallGame = R"(AdventureTitle "TWO"
MaxCarry 3
StartRoom hall
verb 0 -
verb look LOOK L
message 52 hall_text "*You are in a hall."
room 0 -
room hall text hall_text
rule look any
  do Look
end
)";

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs taletool with `arguments` (without the program name), as one argument each, so that a
// name may hold any byte without a shell's quoting.
inline ToolRun RunTool(const std::vector<std::string>& arguments) {
  std::vector<std::string> line = {"taletool"};
  line.insert(line.end(), arguments.begin(), arguments.end());
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunTaleTool(line, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace talework::tool::test
