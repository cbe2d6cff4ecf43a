#pragma once
// The compiler: adventure source files into a database image. See docs/authoring.md for
// the source language.

#include <optional>
#include <string>
#include <vector>

#include "taletool/DatImage.h"
#include "taletool/Parser.h"
#include "taletool/Program.h"

namespace talework::tool {

struct CompileResult {
  std::optional<DatImage> image;     // present when there is no error
  std::vector<Diagnostic> errors;    // the first kMaxReportedErrors found, in file, line and column order
  std::size_t unreportedErrors = 0;  // errors found beyond those in `errors`
};

// Compiles the source file `path` (and what it includes) through `read`.
CompileResult CompileTale(const std::string& path, const FileReader& read);

// Resolves a parsed program into a database image; errors are added to `errors`.
std::optional<DatImage> ResolveProgram(const Program& program, ErrorLog& errors);

// The program with the engine's flag and variable names declared, ready for ParseSource.
Program EmptyProgram();

}  // namespace talework::tool
