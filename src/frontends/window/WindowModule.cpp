// The entry point of the window module.

#include <exception>

#include "frontends/FrontendModule.h"
#include "frontends/window/WindowFrontend.h"

// The caller owns the front-end returned; a std::exception from its constructor ends here as a
// null pointer with the reason in `error`.
extern "C" __attribute__((visibility("default"))) talework::Frontend* talework_open_frontend(
    const talework::FrontendSettings& settings, std::string& error) {
  try {
    return new talework::WindowFrontend(settings.scaling, settings.shotDirectory, settings.view);
  } catch (const std::exception& failure) {
    error = failure.what();
    return nullptr;
  }
}
