#pragma once
// What the Windows halves of the host layer share: text in UTF-8, as the rest of talework
// keeps it, converted to and from the wide strings of the system's calls, and the system's
// error codes in the same plain words the POSIX halves give.

#include <windows.h>

#include <string>
#include <string_view>

namespace talework {

// `text` (UTF-8) as a wide string; invalid bytes become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
// `text` (UTF-16) as UTF-8.
std::string Utf8FromWide(std::wstring_view text);
// The reason for the error `code` (GetLastError): the POSIX wording for the common ones
// ("No such file or directory", "Permission denied", "No space left on device"), else the
// system's own message.
std::string WindowsReason(DWORD code);

}  // namespace talework
