// The program's start on Windows (host/ProgramStart.h): the console in UTF-8, the standard
// streams in binary, the wide command line in UTF-8, and the rule that a program started
// from the desktop shows the window.

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include "host/ProgramStart.h"
#include "host/windows/WindowsText.h"

namespace talework {
namespace {

bool IsConsole(DWORD which) {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(which), &mode) != 0;
}

// Whether standard input is a file or a pipe, something to read lines from.
bool InputGiven() {
  const DWORD type = ::GetFileType(::GetStdHandle(STD_INPUT_HANDLE));
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

}  // namespace

void PrepareStandardStreams() {
  // A console made for this program alone (talework.com started from the desktop, not
  // from a shell whose console it shares) is let go: the window is what the player sees.
  DWORD processes[2] = {};
  if (::GetConsoleWindow() != nullptr && IsConsole(STD_INPUT_HANDLE) &&
      ::GetConsoleProcessList(processes, 2) == 1) {
    ::FreeConsole();
  }
  if (::GetConsoleWindow() != nullptr || IsConsole(STD_OUTPUT_HANDLE)) {
    ::SetConsoleOutputCP(CP_UTF8);
    ::SetConsoleCP(CP_UTF8);
  }
  for (const int fd : {0, 1, 2}) ::_setmode(fd, _O_BINARY);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr || count != argc) {
    if (wide != nullptr) ::LocalFree(wide);
    return std::vector<std::string>(argv, argv + argc);
  }
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

bool StandardInputIsTerminal() {
  return IsConsole(STD_INPUT_HANDLE);
}

bool StandardOutputIsTerminal() {
  return IsConsole(STD_OUTPUT_HANDLE);
}

bool StartedFromDesktop() {
  return ::GetConsoleWindow() == nullptr && !IsConsole(STD_INPUT_HANDLE) && !InputGiven();
}

std::string NoDesktopReason() {
  return {};
}

std::string NoScreenTerminalReason() {
  return "the terminal front-end is not built for Windows";
}

}  // namespace talework
