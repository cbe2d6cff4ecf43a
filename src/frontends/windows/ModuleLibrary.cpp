// The front-end modules on Windows (frontends/ModuleLibrary.h): talework_<name>.dll, loaded
// with LoadLibraryExW so that the DLLs it needs (SDL2.dll) are looked for in its own folder
// first.

#include <windows.h>

#include "frontends/ModuleLibrary.h"
#include "host/windows/WindowsText.h"

namespace talework {

std::string ModuleFileName(const std::string& name) {
  return "talework_" + name + ".dll";
}

void* LoadModule(const std::filesystem::path& path, std::string& error) {
  HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr)
    error = "the module " + path.string() + " cannot be loaded: " + WindowsReason(::GetLastError());
  return reinterpret_cast<void*>(module);
}

void* ModuleFunction(void* module, const char* symbol) {
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(module), symbol));
}

}  // namespace talework
