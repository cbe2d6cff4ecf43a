#include "app/GameDirectory.h"

#include "base/Utf8Path.h"
#include "host/HostFileSystem.h"

namespace talework {
namespace fs = std::filesystem;

fs::path BundledGameDirectory(const char* programPath) {
  std::error_code error;
  const fs::path program = fs::weakly_canonical(Utf8Path(programPath), error);
  // The build writes the bundled game beside the program, an installation into the data
  // directory; The Cottage, whose files are committed, stands in for it in a source tree
  // whose games were not built.
  for (const fs::path& candidate :
       {program.parent_path() / "games" / kBundledGame,
        program.parent_path() / TALEWORK_BIN_TO_DATA / "games" / kBundledGame,  // installed
        program.parent_path() / ".." / ".." / "games" / "sample",
        program.parent_path() / TALEWORK_BIN_TO_DATA / "games" / "sample",
        fs::path(TALEWORK_DATA_DIR) / "games" / "sample"}) {
    if (fs::is_directory(candidate, error)) return fs::weakly_canonical(candidate, error);
  }
  return fs::path(TALEWORK_DATA_DIR) / "games" / "sample";
}

fs::path ChooseGameDirectory(const std::string& given, const char* programPath) {
  std::error_code error;
  if (!given.empty()) return fs::absolute(Utf8Path(given), error);
  const HostFileSystem here;
  if (here.FindFirst("ADV??.DAT")) return fs::current_path(error);
  return BundledGameDirectory(programPath);
}

}  // namespace talework
