// The program's own files on Windows (host/ProgramFiles.h): the folder of talework.exe, and
// the fonts the zip brings in its fonts folder.

#include <windows.h>

#include "host/ProgramFiles.h"

namespace talework {

std::filesystem::path ProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
}

std::string ReadingFontFile(bool bold) {
  return (ProgramDirectory() / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string();
}

}  // namespace talework
