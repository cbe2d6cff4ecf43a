// The front-end modules, found and opened the same way on every system; only the loading of
// a module file is each system's own (ModuleLibrary.h).

#include "frontends/ModuleLoader.h"

#include <filesystem>
#include <system_error>

#include "frontends/ModuleLibrary.h"
#include "host/ProgramFiles.h"

namespace talework {
namespace fs = std::filesystem;
namespace {

// Where the modules live: beside the program in the build tree (and in the Windows zip), in
// lib/talework/ when installed.
fs::path FindModule(const std::string& fileName) {
  const fs::path program = ProgramDirectory();
  if (program.empty()) return {};
  std::error_code error;
  for (const fs::path& candidate : {program / fileName, program / ".." / "lib" / "talework" / fileName}) {
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

}  // namespace

std::unique_ptr<Frontend> OpenModuleFrontend(const std::string& name, const FrontendSettings& settings,
                                             std::string& error) {
  const std::string fileName = ModuleFileName(name);
  const fs::path path = FindModule(fileName);
  if (path.empty()) {
    error = "the module " + fileName + " is not installed";
    return nullptr;
  }
  void* module = LoadModule(path, error);
  if (module == nullptr) return nullptr;
  const auto open = reinterpret_cast<OpenFrontendFunction>(ModuleFunction(module, kOpenFrontendSymbol));
  if (open == nullptr) {
    error = "the module " + path.string() + " has no front-end";
    return nullptr;
  }
  std::unique_ptr<Frontend> frontend(open(settings, error));
  return frontend;
}

}  // namespace talework
