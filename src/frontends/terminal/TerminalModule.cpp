// The entry point of the terminal module.

#include <exception>

#include "frontends/FrontendModule.h"
#include "frontends/terminal/TerminalFrontend.h"

extern "C" __attribute__((visibility("default"))) talework::Frontend* talework_open_frontend(
    const talework::FrontendSettings& settings, std::string& error) {
  try {
    return new talework::TerminalFrontend(settings.view, settings.pictures);
  } catch (const std::exception& failure) {
    error = failure.what();
    return nullptr;
  }
}
