#pragma once
// Where the game to play is found.

#include <filesystem>
#include <string>

namespace talework {

// One delay unit of the pause commands.
constexpr int kDelayUnitMs = 100;

// The game talework plays when it is given none: built from games/gullrock into the
// build directory's games/ folder, beside the program.
inline constexpr const char* kBundledGame = "gullrock";

// The game directory: the one given, else the current directory when it holds an
// ADV??.DAT, else the bundled game.
std::filesystem::path ChooseGameDirectory(const std::string& given, const char* programPath);

// The bundled game's directory beside the program, else the sample game of the source tree.
std::filesystem::path BundledGameDirectory(const char* programPath);

}  // namespace talework
