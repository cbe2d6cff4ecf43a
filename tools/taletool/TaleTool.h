#pragma once
// The taletool command line: decompile, compile, check, pak2png, png2pak and pak-info.

#include <ostream>
#include <string>
#include <vector>

namespace talework::tool {

// Exit statuses: 0 done (check: no errors, perhaps warnings), 1 the input has faults (compile
// errors, check errors, a malformed database or picture), 2 a usage error or a file that
// cannot be read or written.
constexpr int kExitOk = 0;
constexpr int kExitFaults = 1;
constexpr int kExitUsage = 2;

// Runs taletool with `arguments` (the program name first); results go to `out`, messages to
// `err`. Returns the exit status.
int RunTaleTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace talework::tool
