// Where play files go on Windows (host/UserDirectories.h), in the folders Windows programs
// keep them, asked of the system with SHGetKnownFolderPath: saved games under Saved Games,
// the settings file under the roaming application data, screenshots in Pictures. The
// XDG variables of the POSIX half mean nothing here; the environment is asked only for
// APPDATA, when the system knows no folder.

#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdlib>

#include "host/UserDirectories.h"
#include "host/windows/WindowsText.h"

namespace talework {
namespace fs = std::filesystem;

namespace {

// The known folder `id`, or an empty path when the system has none.
fs::path KnownFolder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  fs::path folder;
  if (::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK && path != nullptr) folder = path;
  ::CoTaskMemFree(path);
  return folder;
}

// The roaming application data folder, where a program keeps the player's settings.
fs::path ApplicationData(const Environment& environment) {
  fs::path folder = KnownFolder(FOLDERID_RoamingAppData);
  if (folder.empty()) folder = fs::path(environment("APPDATA"));
  return folder.is_absolute() ? folder : fs::path();
}

}  // namespace

std::string ProcessEnvironment(const char* name) {
  const wchar_t* value = ::_wgetenv(WideFromUtf8(name).c_str());
  return value == nullptr ? std::string() : Utf8FromWide(value);
}

fs::path DataHome(const Environment& environment) {
  return ApplicationData(environment);
}

fs::path SettingsFile(const Environment& environment) {
  const fs::path folder = ApplicationData(environment);
  return folder.empty() ? fs::path() : folder / "talework" / "talework.conf";
}

bool DirectoryWritable(const fs::path& directory) {
  std::error_code error;
  if (!fs::is_directory(directory, error)) return false;
  // Windows says who may write a folder in its access lists: the one sure test is to
  // create a file there, which is deleted again as it is closed.
  const fs::path probe = directory / (".talework-probe-" + std::to_string(::GetCurrentProcessId()) + ".tmp");
  HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

std::string SaveDirectoryFor(const std::string& chosen, const fs::path& gameDirectory,
                             bool gameDirectoryWritable, const Environment& environment,
                             const std::string& databaseKey) {
  if (!chosen.empty()) return chosen;
  if (gameDirectoryWritable) return {};
  const std::string name = databaseKey.empty() ? GameDirectoryName(gameDirectory) : databaseKey;
  fs::path savedGames = KnownFolder(FOLDERID_SavedGames);
  if (savedGames.empty()) {
    savedGames = DataHome(environment);
    if (savedGames.empty()) return {};
    return Utf8FromWide((savedGames / "talework" / "saves" / WideFromUtf8(name)).wstring());
  }
  return Utf8FromWide((savedGames / "talework" / WideFromUtf8(name)).wstring());
}

fs::path PicturesDirectory(const fs::path& fallback, const Environment& /*environment*/) {
  const fs::path pictures = KnownFolder(FOLDERID_Pictures);
  std::error_code error;
  if (!pictures.empty() && fs::is_directory(pictures, error)) return pictures;
  return fallback;
}

bool MakePrivateDirectories(const fs::path& directory) {
  // A folder under the user's profile is the user's alone by its inherited access list.
  std::error_code error;
  if (directory.empty() || fs::is_directory(directory, error)) return true;
  fs::create_directories(directory, error);
  return fs::is_directory(directory, error);
}

}  // namespace talework
