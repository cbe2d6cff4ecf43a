#include "saves/SavedGames.h"

#include "app/Engine.h"

namespace talework {

// Saving arrives with its own change; until then the commands do nothing.
void SaveGameDialogue(Engine& /*engine*/) {}
void RestoreGame(Engine& /*engine*/) {}

}  // namespace talework
