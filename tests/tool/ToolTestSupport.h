#pragma once
// Helpers for the taletool tests: compiling source held in memory.

#include <map>
#include <string>

#include "taletool/Compiler.h"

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

}  // namespace talework::tool::test
