#pragma once
// Opening the files talework and its tools read and write so that no file, link, pipe or
// device planted in a shared directory can be turned against the player.
//
// - A file is replaced through a temporary file of a name nobody can guess, created
//   exclusively (never through a link), checked to be a regular file, written, flushed to
//   the disk, then renamed over the target; the directory is flushed too. Only our own
//   temporary is ever removed. Temporaries left by a process that died are cleaned the next
//   time the same file is written (they are ours: our user, our name pattern, a dead
//   process or an old file).
// - A file is read or appended to only when it is a regular file: it is opened without
//   waiting (a FIFO would block the open), checked, and read up to a cap, so that a FIFO
//   or a device is refused with a reason instead of hanging or filling the memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace talework {

// Whether a path may lead through a symbolic link. A path the player named (an option's
// file) follows links as any Unix tool does; a file talework names itself in a directory
// that others may write (a save, PRINTER.TXT in the game's folder, a numbered screenshot)
// never does.
enum class Links { Follow, Refuse };

// Replaces the file at `target` with `data` as described above. A target that is a link is
// replaced by the file itself with Links::Refuse, or the file it leads to is replaced with
// Links::Follow. The new file keeps the old one's permissions, else gets 0644 less the
// umask. Returns an empty text on success, else the reason in plain words ("No space left
// on device", "File too large").
std::string ReplaceFileSafely(const std::filesystem::path& target, std::string_view data,
                              Links links = Links::Refuse);

// What became of a new file: an empty `why` on success; `nameTaken` when something of that
// name was there already (a file, a link), so that the caller can try the next name.
struct NewFile {
  std::string why;
  bool nameTaken = false;
};

// Creates `path` anew (it must not exist, not even as a dangling link) and writes `data`
// into it, flushed. A file half written is removed again.
NewFile CreateNewFile(const std::filesystem::path& path, std::string_view data);

// A file read whole: its bytes, or nothing with the reason.
struct FileContent {
  std::optional<std::string> bytes;
  std::string why;  // when there are no bytes: "No such file or directory", "it is not a regular file", ...
};

// The bytes of the regular file at `path`, at most `maxBytes` ("it is larger than N bytes"
// when it holds more). A FIFO, a device, a socket or a folder is refused without reading.
FileContent ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// A descriptor open for appending to the regular file at `path` (created when missing),
// or -1 with the reason in `why`. Opened without waiting, so that a FIFO or a device is
// refused rather than blocking the program. `truncate` empties the file first.
int OpenForAppending(const std::filesystem::path& path, Links links, bool truncate, std::string& why);

}  // namespace talework
