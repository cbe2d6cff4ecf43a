/*
 * Answers from the process's own arguments, descriptors and environment variables; an empty reason
 * means that nothing checked here rules the front-end out.
 */
#include "host/ProgramStart.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace talework {

void PrepareStandardStreams() {}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

bool StandardInputIsTerminal() {
  return ::isatty(STDIN_FILENO) != 0;
}

bool StandardOutputIsTerminal() {
  return ::isatty(STDOUT_FILENO) != 0;
}

bool StartedFromDesktop() {
  return false;
}

std::string NoDesktopReason() {
  // Either variable is enough, and one set to an empty value still counts, unlike TERM below.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    return "DISPLAY and WAYLAND_DISPLAY are not set";
  }
  return {};
}

std::string NoScreenTerminalReason() {
  if (!StandardInputIsTerminal() || !StandardOutputIsTerminal())
    return "standard input and output are not a terminal";
  // A "dumb" terminal cannot even move the cursor.
  const char* term = std::getenv("TERM");
  // The null test must come first, since the other two read through the pointer.
  if (term == nullptr || *term == '\0' || std::string_view(term) == "dumb")
    return "TERM names no screen terminal";
  return {};
}

}  // namespace talework
