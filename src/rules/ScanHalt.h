#pragma once
// Stopping the game when its rules cannot go on: a rule that reads past its command area, a
// scan that runs in circles. The table can no longer be trusted, so the game ends with a
// reason the player can pass on to the adventure's author.

#include <string_view>

namespace talework {

struct Engine;

// Stops the game with `problem`, naming the current rule and the index of its header:
// engine.outcome becomes Halt and engine.haltReason tells the player why.
void HaltScan(Engine& engine, std::string_view problem);

}  // namespace talework
