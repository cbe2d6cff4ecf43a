// The safe files of host/SafeFile.h on Windows. A file is replaced through a temporary of a
// name nobody can guess, created new (CREATE_NEW: never an existing file or link), written,
// flushed to the disk (FlushFileBuffers), then put in the target's place: ReplaceFileW over
// an existing file, which keeps its attributes and permissions, else MoveFileExW with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, which returns only once the move is
// on the disk. A file is read or appended to only when it is a disk file: a device (NUL,
// CON), a pipe or a folder is refused with a reason. The temporaries' names, the links
// followed and the capped read are host/SafeFileParts.h, shared with POSIX.

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include "host/SafeFile.h"
#include "host/SafeFileParts.h"
#include "host/windows/WindowsText.h"

namespace talework {
namespace fs = std::filesystem;

namespace {

// A temporary older than this is a leftover whatever process made it.
constexpr auto kStale = std::chrono::hours(1);

// A handle closed when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  // Gives the handle up to the caller.
  HANDLE Release() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }
  // 0, or the error of closing.
  DWORD Close() {
    if (!Valid()) return 0;
    const DWORD error = ::CloseHandle(handle_) ? 0 : ::GetLastError();
    handle_ = INVALID_HANDLE_VALUE;
    return error;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

DWORD Attributes(const fs::path& path) {
  return ::GetFileAttributesW(path.c_str());
}

bool IsLink(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The name of our temporary for `name`, with our process number and a random part.
std::string OurTemporaryName(const std::string& name) {
  std::random_device random;
  char tail[40];
  std::snprintf(tail, sizeof tail, "%lu-%08x", static_cast<unsigned long>(::GetCurrentProcessId()),
                static_cast<unsigned>(random()));
  return TemporaryName(name, tail);
}

// Whether the process `pid` is gone.
bool ProcessGone(unsigned long pid) {
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  ::CloseHandle(process);
  return ended;
}

// Removes the temporaries of `name` in `directory` that a process left when it died.
void CleanDeadTemporaries(const fs::path& directory, const std::string& name) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
    const std::string entryName = entry.path().filename().string();
    const std::optional<std::string_view> rest = TemporaryTail(entryName, name);
    if (!rest || !entry.is_regular_file(error)) continue;
    const unsigned long pid = std::strtoul(std::string(*rest).c_str(), nullptr, 10);
    const auto age = fs::file_time_type::clock::now() - entry.last_write_time(error);
    if (error) continue;
    if (age > kStale || (pid != 0 && pid != ::GetCurrentProcessId() && ProcessGone(pid)))
      ::DeleteFileW(entry.path().c_str());
  }
}

// Writes all of `data`, flushes it to the disk and closes the file (always); 0, or the first error.
DWORD FillAndClose(Handle& file, std::string_view data) {
  DWORD error = 0;
  while (error == 0 && !data.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1U << 30));
    DWORD written = 0;
    if (!::WriteFile(file.Get(), data.data(), piece, &written, nullptr)) {
      error = ::GetLastError();
    } else {
      data.remove_prefix(written);
    }
  }
  if (error == 0 && !::FlushFileBuffers(file.Get())) error = ::GetLastError();
  const DWORD closed = file.Close();
  return error != 0 ? error : closed;
}

HANDLE CreateNew(const fs::path& path) {
  return ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Why `path` cannot be opened as a file, judged by its attributes before opening: a folder
// is refused, as on POSIX, rather than reported as access denied.
std::string FolderReason(const fs::path& path) {
  const DWORD attributes = Attributes(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return "it is a folder, not a file";
  return {};
}

// Opens `path` for `access` and keeps it only when it is a disk file; an invalid handle
// with the reason otherwise.
HANDLE OpenRegular(const fs::path& path, DWORD access, DWORD disposition, Links links, std::string& why) {
  if (why = FolderReason(path); !why.empty()) return INVALID_HANDLE_VALUE;
  if (links == Links::Refuse && IsLink(Attributes(path))) {
    why = "it is a symbolic link";
    return INVALID_HANDLE_VALUE;
  }
  Handle file(::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    why = WindowsReason(::GetLastError());
    return INVALID_HANDLE_VALUE;
  }
  if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
    why = "it is not a regular file";
    return INVALID_HANDLE_VALUE;
  }
  return file.Release();
}

// Puts the written temporary in the place of `path`; 0, or the error.
DWORD PutInPlace(const fs::path& temporary, const fs::path& path) {
  const DWORD attributes = Attributes(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && !IsLink(attributes) &&
      ::ReplaceFileW(path.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr))
    return 0;
  // A first save, a link replaced by the file itself, or a file system without ReplaceFileW.
  if (::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 0;
  return ::GetLastError();
}

}  // namespace

std::string ReplaceFileSafely(const fs::path& target, std::string_view data, Links links) {
  const auto [path, directory, name] = FileToReplace(target, links);
  if (name.empty()) return kNoFileName;
  if (std::string why = FolderReason(path); !why.empty()) return why;
  CleanDeadTemporaries(directory, name);
  fs::path temporary;
  HANDLE created = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = directory / fs::path(OurTemporaryName(name));
    created = CreateNew(temporary);
    if (created == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
      return WindowsReason(::GetLastError());
  }
  Handle file(created);
  if (!file.Valid()) return WindowsReason(ERROR_FILE_EXISTS);
  DWORD error = FillAndClose(file, data);
  if (error == 0) error = PutInPlace(temporary, path);
  if (error != 0) {
    ::DeleteFileW(temporary.c_str());
    return WindowsReason(error);
  }
  return {};
}

NewFile CreateNewFile(const fs::path& path, std::string_view data) {
  Handle file(CreateNew(path));
  if (!file.Valid()) {
    const DWORD error = ::GetLastError();
    return {WindowsReason(error), error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS};
  }
  if (const DWORD error = FillAndClose(file, data); error != 0) {
    ::DeleteFileW(path.c_str());  // ours: made by this very call
    return {WindowsReason(error)};
  }
  return {};
}

FileContent ReadRegularFile(const fs::path& path, std::size_t maxBytes) {
  FileContent content;
  Handle file(OpenRegular(path, GENERIC_READ, OPEN_EXISTING, Links::Follow, content.why));
  if (!file.Valid()) return content;
  LARGE_INTEGER size{};
  ::GetFileSizeEx(file.Get(), &size);
  return ReadWithinCap(static_cast<std::uint64_t>(size.QuadPart), maxBytes,
                       [&file](char* into, std::size_t room) -> PieceRead {
                         DWORD got = 0;
                         const DWORD want = static_cast<DWORD>(std::min<std::size_t>(room, 1U << 30));
                         if (!::ReadFile(file.Get(), into, want, &got, nullptr))
                           return {0, WindowsReason(::GetLastError())};
                         return {got, {}};
                       });
}

int OpenForAppending(const fs::path& path, Links links, bool truncate, std::string& why) {
  Handle file(OpenRegular(path, GENERIC_WRITE, OPEN_ALWAYS, links, why));
  if (!file.Valid()) return -1;
  // Emptied only once it is known to be a disk file.
  if (truncate && !::SetEndOfFile(file.Get())) {
    why = WindowsReason(::GetLastError());
    return -1;
  }
  // A descriptor of the C library, as the callers write with write(2) and close it.
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file.Get()), _O_APPEND | _O_BINARY);
  if (fd < 0) {
    why = "no descriptor is free";
    return -1;
  }
  file.Release();
  return fd;
}

}  // namespace talework
