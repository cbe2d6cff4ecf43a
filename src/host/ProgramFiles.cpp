/*
 * Finds the program's folder through Linux's /proc link to the running executable, and names the
 * fonts by fixed paths without checking that they exist.
 */
#include "host/ProgramFiles.h"

#include <system_error>

namespace talework {

std::filesystem::path ProgramDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

std::string ReadingFontFile(bool bold) {
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace talework
