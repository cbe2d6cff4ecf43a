#pragma once
// The files taletool reads and writes. An input is read only when it is a regular file and
// up to a cap, so that a FIFO, a device (/dev/zero) or a huge file is refused with a reason
// instead of hanging the tool or filling the memory. An output is written whole through a
// temporary file and renamed over its place, and never over one of the inputs.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "taletool/Parser.h"
#include "world/DatabaseLoader.h"

namespace talework::tool {

// The largest source file, and the largest included file.
inline constexpr std::size_t kMaxSourceBytes = std::size_t{4} * 1024 * 1024;
// A source and every file it includes, counted each time one is read: enough for any
// game, and a bound on the work of a source that includes a file thousands of times.
inline constexpr std::size_t kMaxSourceTotalBytes = std::size_t{16} * 1024 * 1024;
inline constexpr int kMaxSourceReads = 1000;
// The largest PNG or picture file the picture tools read (a picture file holds at most
// about 10 KB, a 320 x 200 PNG a few hundred).
inline constexpr std::size_t kMaxPictureBytes = std::size_t{4} * 1024 * 1024;

// The bytes of the regular file at `path`, at most `maxBytes`; else nothing and the reason
// ("No such file or directory", "it is a folder, not a file", ...).
SourceFile ReadInputFile(const std::string& path, std::size_t maxBytes);

// Replaces the file at `path` with `content` (through a temporary, so a failed write leaves
// the old file as it was; a link the author named is followed). Empty on success, else the
// reason; a missing folder is named, since that is the usual cause.
std::string WriteOutputFile(const std::string& path, std::string_view content);

// Whether `a` and `b` name the same file: the same file on the disk when both exist (links
// and other spellings of the path included), else the same absolute path.
bool SameFile(const std::string& a, const std::string& b);

// Reads a source and the files it includes for the compiler: each at most kMaxSourceBytes,
// all of them together at most kMaxSourceTotalBytes in kMaxSourceReads reads. It keeps the
// paths it read, which the database written must not overwrite.
class SourceReader {
 public:
  SourceFile operator()(const std::string& path);
  const std::set<std::string>& PathsRead() const { return paths_; }

 private:
  std::set<std::string> paths_;
  std::size_t bytesRead_ = 0;
  int reads_ = 0;
};

}  // namespace talework::tool
