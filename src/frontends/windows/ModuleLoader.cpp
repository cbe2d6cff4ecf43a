// The front-end modules on Windows (frontends/ModuleLoader.h): talework_<name>.dll beside
// the program, loaded with LoadLibraryExW; the DLLs it needs (SDL2.dll) are looked for in
// its own folder first.

#include <windows.h>

#include <filesystem>
#include <system_error>

#include "frontends/ModuleLoader.h"
#include "host/ProgramFiles.h"
#include "host/windows/WindowsText.h"

namespace talework {
namespace fs = std::filesystem;
namespace {

// Where the modules live: beside the program, or in lib/talework/ beside its folder.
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
  const std::string fileName = "talework_" + name + ".dll";
  const fs::path path = FindModule(fileName);
  if (path.empty()) {
    error = "the module " + fileName + " is not installed";
    return nullptr;
  }
  HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    error = "the module " + path.string() + " cannot be loaded: " + WindowsReason(::GetLastError());
    return nullptr;
  }
  const auto open = reinterpret_cast<OpenFrontendFunction>(
      reinterpret_cast<void*>(::GetProcAddress(module, kOpenFrontendSymbol)));
  if (open == nullptr) {
    error = "the module " + path.string() + " has no front-end";
    return nullptr;
  }
  std::unique_ptr<Frontend> frontend(open(settings, error));
  return frontend;
}

}  // namespace talework
