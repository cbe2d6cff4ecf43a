#pragma once
// Where play files go on the player's machine, by the freedesktop.org rules for user
// directories: saved games of a game whose own directory cannot be written (an installed
// game, a CD image) under $XDG_DATA_HOME, screenshots in $XDG_PICTURES_DIR.

#include <filesystem>
#include <functional>
#include <string>

namespace talework {

// Looks up an environment variable: its value, or an empty text when it is not set. Passed
// in so that tests need not change the process's environment.
using Environment = std::function<std::string(const char* name)>;

// The process's own environment.
std::string ProcessEnvironment(const char* name);

// The user's data directory: $XDG_DATA_HOME, or $HOME/.local/share when that is unset,
// empty or relative (the rules say to ignore a relative one); empty when neither is known.
std::filesystem::path DataHome(const Environment& environment);

// The player's settings file: $XDG_CONFIG_HOME/talework/talework.conf, with
// $HOME/.config for an unset, empty or relative XDG_CONFIG_HOME; empty when neither is known.
std::filesystem::path SettingsFile(const Environment& environment);

// Whether the program may create files in `directory` (it exists and is writable to us).
bool DirectoryWritable(const std::filesystem::path& directory);

// Where the saved games of the game in `gameDirectory` go. `chosen` (--save-dir) always
// wins. Else, when the game directory can be written, an empty text: the saves stay in the
// current directory of play, beside the game, as the DOS engine kept them. Else
// DataHome/talework/saves/KEY, KEY being `databaseKey` (the game's database named by its
// hash, DatabaseKey: the same game wherever it is installed, and two games in folders of one
// name are two), or the game directory's own name without one (where the saves of an
// installed game went before); the directory is made when the first game is saved there.
// Empty as well when no data home is known.
std::string SaveDirectoryFor(const std::string& chosen, const std::filesystem::path& gameDirectory,
                             bool gameDirectoryWritable, const Environment& environment,
                             const std::string& databaseKey = {});

// The last name of the game's directory, under which its saves go when the game has no
// database key (also when the path ends with a separator); "game" for a root.
std::string GameDirectoryName(const std::filesystem::path& gameDirectory);

// SaveDirectoryFor with the game directory's real state and the process's environment.
std::string ChooseSaveDirectory(const std::string& chosen, const std::filesystem::path& gameDirectory,
                                const std::string& databaseKey = {});

// Where screenshots taken during play go: $XDG_PICTURES_DIR when it names an existing
// directory by an absolute path, else `fallback` (the directory the program started in).
std::filesystem::path PicturesDirectory(const std::filesystem::path& fallback,
                                        const Environment& environment);

// Makes `directory` with any missing parents, readable only to the user (0700) as the
// rules ask of directories a program makes for its data. True when it exists afterwards.
bool MakePrivateDirectories(const std::filesystem::path& directory);

}  // namespace talework
