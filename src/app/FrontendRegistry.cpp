/*
 * Holds the constant table that ties each front-end's name to a check and an opener. The window
 * and the terminal are opened through the module loader, while plain lines are built here over the
 * standard channels.
 */
#include "app/FrontendRegistry.h"

#include <unistd.h>

#include <array>

#include "frontends/ModuleLoader.h"
#include "frontends/plain/PlainFrontend.h"
#include "frontends/plain/WatchedInput.h"
#include "host/DescriptorOutput.h"
#include "host/ProgramStart.h"

namespace talework {
namespace {

std::string WindowCannotStart() {
  return NoDesktopReason();
}

std::string TerminalCannotStart() {
  return NoScreenTerminalReason();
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

// Both parameters are unused and stay only to fit the function pointer type in FrontendEntry. The
// front-end takes ownership of the channels.
std::unique_ptr<Frontend> OpenPlain(const FrontendSettings& /*settings*/, std::string& /*error*/) {
  return std::make_unique<PlainFrontend>(std::make_unique<StandardChannels>(), StandardInputIsTerminal());
}

// The order is the order of fallback, and plain lines must stay last: ChooseFrontend takes the
// last entry for piped input and as its final resort.
constexpr std::array<FrontendEntry, 3> kFrontends = {{
    {"window", "the window", WindowCannotStart, OpenWindow},
    {"terminal", "the terminal", TerminalCannotStart, OpenTerminal},
    {"plain", "plain lines", PlainCannotStart, OpenPlain},
}};

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const FrontendEntry> Frontends() {
  return kFrontends;
}

}  // namespace talework
