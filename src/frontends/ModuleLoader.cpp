#include "frontends/ModuleLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace talework {
namespace fs = std::filesystem;
namespace {

// Where the modules live: beside the program in the build tree, in lib/talework/ when installed.
fs::path FindModule(const std::string& fileName) {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  for (const fs::path& candidate :
       {program.parent_path() / fileName, program.parent_path() / ".." / "lib" / "talework" / fileName}) {
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

}  // namespace

std::unique_ptr<Frontend> OpenModuleFrontend(const std::string& name, const FrontendSettings& settings,
                                             std::string& error) {
  const std::string fileName = "talework_" + name + ".so";
  const fs::path path = FindModule(fileName);
  if (path.empty()) {
    error = "the module " + fileName + " is not installed";
    return nullptr;
  }
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = ::dlerror();
    error = reason != nullptr ? reason : "the module " + path.string() + " cannot be loaded";
    return nullptr;
  }
  const auto open = reinterpret_cast<OpenFrontendFunction>(::dlsym(module, kOpenFrontendSymbol));
  if (open == nullptr) {
    error = "the module " + path.string() + " has no front-end";
    return nullptr;
  }
  std::unique_ptr<Frontend> frontend(open(settings, error));
  return frontend;
}

}  // namespace talework
