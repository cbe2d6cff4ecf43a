#pragma once
// The files the engine reads and writes, by name in its current directory. Game files
// were written on DOS in upper case; on other systems they are often copied in lower
// case, so names are matched without regard to case.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talework {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Makes `path` (relative to the current directory, or absolute) the current directory.
  // Returns false and changes nothing when it is empty or cannot be entered.
  virtual bool ChangeDirectory(std::string_view path) = 0;
  virtual std::string CurrentDirectory() const = 0;

  // The actual name of the first file of the current directory matching `pattern`, in
  // sorted name order; "?" stands for any one character, letters match in any case.
  virtual std::optional<std::string> FindFirst(std::string_view pattern) const = 0;
  // Every matching file name, sorted.
  virtual std::vector<std::string> FindAll(std::string_view pattern) const = 0;

  // The whole content of the file `name` (matched as FindFirst does), or nothing when it
  // cannot be found or read. `maxBytes` refuses larger files without reading them.
  virtual std::optional<std::string> ReadFile(std::string_view name, std::size_t maxBytes) const = 0;

  // Replaces the file `name` with `data` so that a failure at any moment leaves the old
  // file whole: written to a temporary file beside it, flushed, then renamed over it.
  // Returns an empty text on success, else the reason in plain words.
  virtual std::string WriteFileSafely(std::string_view name, std::string_view data) = 0;
};

}  // namespace talework
