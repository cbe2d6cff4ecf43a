/*
 * Gives the module loader its file name, its handle and its symbol lookup through dlopen and
 * dlsym.
 */
#include "frontends/ModuleLibrary.h"

#include <dlfcn.h>

namespace talework {

std::string ModuleFileName(const std::string& name) {
  return "talework_" + name + ".so";
}

void* LoadModule(const std::filesystem::path& path, std::string& error) {
  // RTLD_NOW makes an unresolved function fail here, with a reason, and not at its first call.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = ::dlerror();
    error = reason != nullptr ? reason : "the module " + path.string() + " cannot be loaded";
  }
  return module;
}

void* ModuleFunction(void* module, const char* symbol) {
  return ::dlsym(module, symbol);
}

}  // namespace talework
