#pragma once
// Saved games: four areas A to D, each a text file SAVEGA.DAT to SAVEGD.DAT of one 16-bit
// integer per line, holding the changeable part of the world (layout in SavedGameFile.h).
// The files live in the current directory (the picture directory during play), or in the
// run's save directory when one was given, so a game can be played from a read-only place.
//
// Neither direction can lose the game in progress: a save is written beside the old file
// and renamed over it, and a save that fails says why and the game goes on; a restore reads
// and checks the whole file before it changes anything, and one that fails says why and
// the game goes on as it was.

#include <string>

namespace talework {

struct Engine;

// The save dialogue of command 71 (SaveGame): asks for the area (unless the title fixes it)
// and writes the game.
void SaveGameDialogue(Engine& engine);
// Sub-function 1 of command 110: asks whether to restore and from which area, and reads
// the game back, then draws the restored room's pictures.
void RestoreGame(Engine& engine);

// The path of the current saved-game file: engine.game.SaveFileName, inside the save directory
// when the run has one.
std::string SaveFilePath(const Engine& engine);

}  // namespace talework
