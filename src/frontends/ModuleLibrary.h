#pragma once
// A loadable module as each system opens it, for OpenModuleFrontend (ModuleLoader.h):
// dlopen on POSIX, LoadLibraryExW on Windows. Where a module is looked for and what is
// asked of it are the same on both.

#include <filesystem>
#include <string>

namespace talework {

// The file name of the module of front-end `name`: talework_<name>.so, or .dll on Windows.
std::string ModuleFileName(const std::string& name);

// Loads the module at `path`, kept loaded to the end of the program; null with the reason
// in `error` when it cannot be loaded (a library it needs is missing).
void* LoadModule(const std::filesystem::path& path, std::string& error);

// The address of the function `symbol` in `module`, or null when it has none.
void* ModuleFunction(void* module, const char* symbol);

}  // namespace talework
