#pragma once
// Choosing the front-end to play through, from the registry.

#include <memory>

#include "app/Options.h"
#include "frontends/Frontend.h"

namespace talework {

// The first front-end of the registry that starts, from the one --ui names (or, without
// it, from the window when a person is at a terminal, else plain lines). One that cannot
// start is passed over for the next, with one line on standard error saying why; a front-end the
// program merely finds out of place (no display, no terminal) is passed over silently
// unless it was asked for. Plain lines always start.
std::unique_ptr<Frontend> ChooseFrontend(const Options& options);

}  // namespace talework
