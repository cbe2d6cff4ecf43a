#pragma once
// The parts of host/SafeFile.h that ask nothing of the system, shared by its POSIX and
// Windows halves: the names of the temporaries, the links followed, and the read of a file
// within its cap. How a file is opened, written, flushed and renamed is each system's own.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/SafeFile.h"

namespace talework {

// The folder `path` is in: "." for a bare name.
std::filesystem::path DirectoryOf(const std::filesystem::path& path);

// The file ReplaceFileSafely replaces: `target`, or with Links::Follow the file its links
// lead to; its folder; its name, empty when the path names no file (it ends in a separator).
struct ReplacedFile {
  std::filesystem::path path;
  std::filesystem::path directory;
  std::string name;
};
ReplacedFile FileToReplace(const std::filesystem::path& target, Links links);

// The reason a path that names no file cannot be replaced.
inline constexpr const char* kNoFileName = "the name is a folder, not a file";

// The name of our temporary for `name`: ".NAME.talework-TAIL.tmp", hidden, `tail` being the
// process number and a random part, so that two writers never share one.
std::string TemporaryName(const std::string& name, std::string_view tail);

// When `entry` is the name of a temporary of `name` (one TemporaryName made), the text after
// its mark, which starts with the number of the process that made it; else nothing.
std::optional<std::string_view> TemporaryTail(std::string_view entry, const std::string& name);

// The reason a file of `maxBytes` at most was refused for its size.
std::string LargerThan(std::size_t maxBytes);

// What one read of an open file gave: how many bytes (0 at its end), or the reason it failed.
struct PieceRead {
  std::size_t bytes = 0;
  std::string why;
};

// The bytes of an open file whose size was `size`, read piece by piece by `read(into, room)`
// up to `maxBytes`. One byte past the size is asked for, so that a file that grew meanwhile
// is seen to be over the cap; the buffer grows only up to the cap.
template <typename Read>
FileContent ReadWithinCap(std::uint64_t size, std::size_t maxBytes, Read read) {
  FileContent content;
  if (size > maxBytes) {
    content.why = LargerThan(maxBytes);
    return content;
  }
  std::string data(static_cast<std::size_t>(size) + 1, '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == data.size()) {
      if (data.size() > maxBytes) break;
      data.resize(std::min(data.size() * 2, maxBytes + 1));
    }
    PieceRead piece = read(data.data() + done, data.size() - done);
    if (!piece.why.empty()) {
      content.why = std::move(piece.why);
      return content;
    }
    if (piece.bytes == 0) break;
    done += piece.bytes;
  }
  if (done > maxBytes) {
    content.why = LargerThan(maxBytes);
  } else {
    data.resize(done);
    content.bytes = std::move(data);
  }
  return content;
}

}  // namespace talework
