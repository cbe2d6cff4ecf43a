#include "platform/FrontendRegistry.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "platform/ModuleLoader.h"
#include "platform/plain/PlainFrontend.h"
#include "platform/plain/WatchedInput.h"

namespace talework {
namespace {

bool AtTerminal() {
  return ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
}

std::string WindowCannotStart() {
  // One of the two variables is enough, and only its presence counts; no connection to a display
  // is tried here.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    return "DISPLAY and WAYLAND_DISPLAY are not set";
  }
  return {};
}

std::string TerminalCannotStart() {
  if (!AtTerminal()) return "standard input and output are not a terminal";
  // A "dumb" terminal cannot even move the cursor.
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::string_view(term) == "dumb")
    return "TERM names no screen terminal";
  return {};
}

std::string PlainCannotStart() {
  return {};
}

std::unique_ptr<Frontend> OpenWindow(const FrontendSettings& settings, std::string& error) {
  return OpenModuleFrontend("window", settings, error);
}

std::unique_ptr<Frontend> OpenTerminal(const FrontendSettings& settings, std::string& error) {
  return OpenModuleFrontend("terminal", settings, error);
}

// The plain front-end on standard input and output, its input ended by the ending signals.
// The watched input is a base, so that it is made before the front-end that reads it.
class HostPlainFrontend : private WatchedStdin, public PlainFrontend {
 public:
  HostPlainFrontend() : PlainFrontend(Stream(), std::cout, ::isatty(STDIN_FILENO) != 0) {}
};

std::unique_ptr<Frontend> OpenPlain(const FrontendSettings& /*settings*/, std::string& /*error*/) {
  return std::make_unique<HostPlainFrontend>();
}

// Plain lines stand last because their check never refuses: a search that stops at the first entry
// able to start would not get past them.
constexpr std::array<FrontendEntry, 3> kFrontends = {{
    {"window", "the window", WindowCannotStart, OpenWindow},
    {"terminal", "the terminal", TerminalCannotStart, OpenTerminal},
    {"plain", "plain lines", PlainCannotStart, OpenPlain},
}};

}  // namespace

// The span points at a constant array with static lifetime, so it may be kept for the whole run.
std::span<const FrontendEntry> Frontends() {
  return kFrontends;
}

}  // namespace talework
