#pragma once
// Where the game to play is found.

#include <filesystem>
#include <string>

namespace talework {

// One delay unit of the pause commands.
constexpr int kDelayUnitMs = 100;

// The game directory: the one given, else the current directory when it holds an
// ADV??.DAT, else the sample game that comes with talework.
std::filesystem::path ChooseGameDirectory(const std::string& given, const char* programPath);

// The sample game's directory, found beside the program or in the source tree it was built from.
std::filesystem::path BundledGameDirectory(const char* programPath);

}  // namespace talework
