/*
 * Reads inputs under a size cap, replaces outputs whole and tells whether two paths mean one file.
 * Failures come back as a reason in words, not as exceptions, and the caller adds the path and
 * picks the exit status. SourceReader builds on ReadInputFile and carries its counts from call to
 * call, so one reader must serve one whole compile.
 */
#include "taletool/ToolFiles.h"

#include <filesystem>
#include <system_error>

#include "base/MessageText.h"
#include "base/Utf8Path.h"
#include "host/SafeFile.h"

namespace talework::tool {
namespace {

namespace fs = std::filesystem;

// The path as an absolute one with its "." and ".." resolved, for comparing paths of
// which one does not exist yet.
fs::path NormalPath(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(Utf8Path(path), error);
  return (error ? Utf8Path(path) : absolute).lexically_normal();
}

}  // namespace

SourceFile ReadInputFile(const std::string& path, std::size_t maxBytes) {
  FileContent content = ReadRegularFile(Utf8Path(path), maxBytes);
  return {std::move(content.bytes), std::move(content.why)};
}

std::string WriteOutputFile(const std::string& path, std::string_view content) {
  std::string reason = ReplaceFileSafely(Utf8Path(path), content, Links::Follow);
  if (reason.empty()) return reason;
  const fs::path folder = Utf8Path(path).parent_path();
  std::error_code error;
  if (!folder.empty() && !fs::is_directory(folder, error)) {
    const std::string name = QuotedForMessage(folder.string());
    reason += " (there is no folder " + name + "; make it first, for example with mkdir -p " + name + ")";
  }
  return reason;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (fs::exists(Utf8Path(a), error) && fs::exists(Utf8Path(b), error)) {
    // If the disk cannot answer, the comparison of the paths as text below decides.
    const bool same = fs::equivalent(Utf8Path(a), Utf8Path(b), error);
    if (!error) return same;
  }
  return NormalPath(a) == NormalPath(b);
}

SourceFile SourceReader::operator()(const std::string& path) {
  if (reads_ >= kMaxSourceReads) {
    return {std::nullopt, "one compile reads at most " + std::to_string(kMaxSourceReads) +
                              " files (the source and every include of a file)"};
  }
  // Counted before the read, so failed reads use up the limit too.
  ++reads_;
  // A file that would go beyond the total is refused by its size, without being read.
  const std::size_t left = kMaxSourceTotalBytes - bytesRead_;
  const std::string tooMuch = "the source and its includes would hold more than " +
                              std::to_string(kMaxSourceTotalBytes >> 20) + " MB, the most one compile reads";
  std::error_code error;
  const auto size = fs::file_size(Utf8Path(path), error);
  // A file above its own cap goes on to ReadInputFile, which gives that reason instead. With 1 MB
  // left, a 2 MB file is refused here and a 5 MB file there.
  if (!error && size > left && size <= kMaxSourceBytes) return {std::nullopt, tooMuch};
  SourceFile file = ReadInputFile(path, kMaxSourceBytes);
  if (!file.text) return file;
  if (file.text->size() > left) return {std::nullopt, tooMuch};  // it grew since its size was taken
  // Only sizes up to `left` are added, so bytesRead_ never passes the total and the subtraction
  // above cannot wrap.
  bytesRead_ += file.text->size();
  paths_.insert(path);
  return file;
}

}  // namespace talework::tool
