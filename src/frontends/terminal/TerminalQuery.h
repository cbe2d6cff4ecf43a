#pragma once
// Asks the terminal questions before curses takes it over, and collects the answers.

#include <string>
#include <string_view>

namespace talework {

// Writes `question` to the terminal `output` and returns what the terminal `input` sent
// back until `complete` says the answers are in or `timeoutMs` have passed, whichever is
// first: a terminal that never answers costs that long, no more. The terminal reads
// without echo meanwhile, and gets its own settings back afterwards. Empty when `input`
// is no terminal.
std::string AskTerminal(int input, int output, std::string_view question, bool (*complete)(std::string_view),
                        int timeoutMs);

}  // namespace talework
