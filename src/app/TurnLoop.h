#pragma once

namespace talework {

struct Engine;
class GameKeeper;

// Plays turns until a command leaves the game (engine.outcome is no longer Running). With
// `openingPass` the first turn begins with the automatic pass (the opening rules). A
// `keeper` keeps the run at every prompt; `atPrompt` begins at a prompt already on the
// screen (a kept game taken up), reading its line.
void TurnLoop(Engine& engine, bool openingPass, GameKeeper* keeper = nullptr, bool atPrompt = false);

}  // namespace talework
