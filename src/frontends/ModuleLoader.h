#pragma once
// Opens a front-end built as a loadable module (see FrontendModule.h).

#include <memory>
#include <string>

#include "frontends/Frontend.h"
#include "frontends/FrontendModule.h"

namespace talework {

// Loads talework_<name>.so from beside the program, or from ../lib/talework/ as installed,
// and opens its front-end. Null with the reason in `error` when the module is missing,
// cannot be loaded (its libraries are not installed) or its front-end cannot start. A
// module once loaded stays loaded to the end of the program.
std::unique_ptr<Frontend> OpenModuleFrontend(const std::string& name, const FrontendSettings& settings,
                                             std::string& error);

}  // namespace talework
