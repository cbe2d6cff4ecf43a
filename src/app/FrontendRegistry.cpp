#include "app/FrontendRegistry.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "frontends/ModuleLoader.h"
#include "frontends/plain/PlainFrontend.h"
#include "frontends/plain/WatchedInput.h"
#include "host/DescriptorOutput.h"

namespace talework {
namespace {

bool AtTerminal() {
  return ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
}

std::string WindowCannotStart() {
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

// Standard input watched so that the ending signals end it, and standard output on its
// file descriptor, for the plain front-end.
class StandardChannels : public PlainChannels {
 public:
  std::optional<std::string> ReadLine() override { return in_.ReadLine(); }
  void Write(std::string_view bytes) override { out_.Write(bytes); }
  void Flush() override { out_.Flush(); }

 private:
  WatchedStdin in_;
  DescriptorOutput out_{STDOUT_FILENO};
};

std::unique_ptr<Frontend> OpenPlain(const FrontendSettings& /*settings*/, std::string& /*error*/) {
  return std::make_unique<PlainFrontend>(std::make_unique<StandardChannels>(), ::isatty(STDIN_FILENO) != 0);
}

constexpr std::array<FrontendEntry, 3> kFrontends = {{
    {"window", "the window", WindowCannotStart, OpenWindow},
    {"terminal", "the terminal", TerminalCannotStart, OpenTerminal},
    {"plain", "plain lines", PlainCannotStart, OpenPlain},
}};

}  // namespace

std::span<const FrontendEntry> Frontends() {
  return kFrontends;
}

}  // namespace talework
