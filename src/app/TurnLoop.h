#pragma once

namespace talework {

struct Engine;

// Plays turns until a command leaves the game (engine.outcome is no longer Running). With
// `openingPass` the first turn begins with the automatic pass (the opening rules).
void TurnLoop(Engine& engine, bool openingPass);

}  // namespace talework
