/*
 * Works out paths for saves, settings and screenshots from environment variables and the state of
 * the disk, and makes directories. Variables are read afresh on each call through the Environment
 * passed in. An empty path or text means there is no location to use, and the path functions
 * create nothing: that is left to MakePrivateDirectories.
 */
#include "host/UserDirectories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace talework {
namespace fs = std::filesystem;

std::string ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

fs::path DataHome(const Environment& environment) {
  fs::path dataHome = environment("XDG_DATA_HOME");
  // An empty path is not absolute, so this one test covers unset, empty and relative values.
  if (dataHome.is_absolute()) return dataHome;
  const fs::path home = environment("HOME");
  if (home.is_absolute()) return home / ".local" / "share";
  return {};
}

fs::path SettingsFile(const Environment& environment) {
  fs::path configHome = environment("XDG_CONFIG_HOME");
  if (!configHome.is_absolute()) {
    const fs::path home = environment("HOME");
    if (!home.is_absolute()) return {};
    configHome = home / ".config";
  }
  return configHome / "talework" / "talework.conf";
}

bool DirectoryWritable(const fs::path& directory) {
  std::error_code error;
  // Creating a file needs search permission on the directory as well as write permission, hence
  // X_OK.
  return fs::is_directory(directory, error) && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

std::string SaveDirectoryFor(const std::string& chosen, const fs::path& gameDirectory,
                             bool gameDirectoryWritable, const Environment& environment,
                             const std::string& databaseKey) {
  if (!chosen.empty()) return chosen;
  if (gameDirectoryWritable) return {};
  const fs::path dataHome = DataHome(environment);
  if (dataHome.empty()) return {};
  // With a data home of /home/u/.local/share and the key "ab12", this gives
  // /home/u/.local/share/talework/saves/ab12.
  return (dataHome / "talework" / "saves" /
          (databaseKey.empty() ? GameDirectoryName(gameDirectory) : databaseKey))
      .string();
}

fs::path PicturesDirectory(const fs::path& fallback, const Environment& environment) {
  fs::path pictures = environment("XDG_PICTURES_DIR");
  std::error_code error;
  if (pictures.is_absolute() && fs::is_directory(pictures, error)) return pictures;
  return fallback;
}

bool MakePrivateDirectories(const fs::path& directory) {
  std::error_code error;
  // The empty path ends the recursion for a relative directory: "a/b" asks for "a", then for "".
  if (directory.empty() || fs::is_directory(directory, error)) return true;
  // Parents come first because mkdir makes a single level.
  if (!MakePrivateDirectories(directory.parent_path())) return false;
  // Another program may make it at the same moment; what counts is that it is there.
  return ::mkdir(directory.c_str(), 0700) == 0 || (errno == EEXIST && fs::is_directory(directory, error));
}

}  // namespace talework
