#pragma once
// Saved games: four areas A to D, each a text file SAVEGA.DAT to SAVEGD.DAT of one 16-bit
// integer per line, holding the changeable part of the world.

namespace talework {

struct Engine;

// The save dialogue of command 71: asks for the area (unless the title fixes it) and
// writes the game. It is not called SaveGame because that is the command handler's name
// (commands/Handlers.h), and the two cannot share it.
void SaveGameDialogue(Engine& engine);
// Sub-function 1 of command 110: asks whether to restore and from which area, and reads
// the game back.
void RestoreGame(Engine& engine);

}  // namespace talework
