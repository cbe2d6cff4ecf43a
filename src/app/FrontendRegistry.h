#pragma once
// The front-ends the program can play through, in the order they are tried: the window,
// the terminal, plain lines. Adding a front-end is one folder under platform/ with its
// class, and one entry here.

#include <memory>
#include <span>
#include <string>

#include "frontends/Frontend.h"
#include "frontends/FrontendModule.h"

namespace talework {

struct FrontendEntry {
  const char* name;         // as --ui names it
  const char* description;  // how the fallback message names it ("the window")
  // Empty when the front-end can start here, else why not (no display, not a terminal).
  std::string (*cannotStart)();
  // Opens the front-end; null with the reason in `error` when that fails.
  std::unique_ptr<Frontend> (*open)(const FrontendSettings& settings, std::string& error);
};

// Every front-end, in the order of choice.
std::span<const FrontendEntry> Frontends();

}  // namespace talework
