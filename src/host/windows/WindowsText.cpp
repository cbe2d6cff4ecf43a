/*
 * Converts text between UTF-8 and UTF-16 and puts system error codes into words. Each conversion
 * calls the system twice, first to measure the result and then to fill a string of that size.
 * WindowsReason uses the same conversion for messages it takes from the system.
 */
#include "host/windows/WindowsText.h"

namespace talework {

std::wstring WideFromUtf8(std::string_view text) {
  // The system call rejects a length of zero, so empty text is answered here.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // Passing the length means the view needs no terminating null, and none is counted in the
  // result.
  const int wide = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring result(static_cast<std::size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), wide);
  return result;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), bytes, nullptr, nullptr);
  return result;
}

std::string WindowsReason(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return "Permission denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return "File exists";
    case ERROR_FILE_TOO_LARGE:
      return "File too large";
    default:
      break;
  }
  wchar_t* message = nullptr;
  // The system allocates the buffer and stores its address in `message`, hence the cast and the
  // LocalFree below. Inserts such as %1 stay as they are, since no arguments are passed.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string reason = length > 0 ? Utf8FromWide(std::wstring_view(message, length)) : std::string();
  if (message != nullptr) ::LocalFree(message);
  // System messages usually end with a full stop and line break: "The handle is invalid.\r\n"
  // becomes "The handle is invalid".
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.' || reason.back() == ' '))
    reason.pop_back();
  return reason.empty() ? "Windows error " + std::to_string(code) : reason;
}

}  // namespace talework
