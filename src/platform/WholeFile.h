#pragma once
// Reading a whole file through its descriptor. A file stream would set up the C++ locale
// the first time one is opened, which a plain run otherwise never needs: some 40,000
// instructions and a few hundred KB of resident code and tables.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace talework {

// The bytes of the file at `path`, read to its end (a pipe as well as a regular file);
// nothing when it cannot be opened or read, or holds more than `maxBytes`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace talework
