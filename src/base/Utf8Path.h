#pragma once
// A file name held as UTF-8 text (as talework keeps every name: options, settings, the
// saves' folder) made into a path. A path made from a plain std::string takes the bytes in
// the C library's character set, which on Windows is not UTF-8: the name would come out
// garbled there. From char8_t the bytes are UTF-8 on every system, and on POSIX they are
// the path's bytes unchanged. (A path's string() is UTF-8 on Windows already.)

#include <filesystem>
#include <string>
#include <string_view>

namespace talework {

inline std::filesystem::path Utf8Path(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace talework
