#pragma once
// Starting a run and its games: the start-up questions, loading the database into a fresh
// world, and the loop of games until the player stops.

#include <string>
#include <string_view>

namespace talework {

struct Engine;
class GameKeeper;

// Runs the whole program on `engine`: the start-up questions, then games until the player
// declines another or the input ends. Returns the exit status: 0 normally, 1 when the
// database cannot be used or the rules cannot go on (the reason is on the screen). With a
// `keeper` the run is kept after every turn, and a kept one is offered first.
int RunProgram(Engine& engine, GameKeeper* keeper = nullptr);

// The banner and the start-up questions; sets the run settings and the screen. A `note`
// (why a kept game could not be taken up) stands below the banner.
void Configure(Engine& engine, std::string_view note = {});

// Loads the database into a fresh world and prepares a game. Returns true when the
// opening pass of the rules is to run (false only for the first game after the answer -1).
// Throws DatabaseError when the database cannot be found or read.
bool StartGame(Engine& engine);

// Loads the database into a fresh world as StartGame does, writing nothing on the screen:
// a kept game is put on the world and the screen next.
void LoadGameQuietly(Engine& engine);

// Copies the header values that have variables of their own into them: the highest item,
// the start room, the treasure room, the carrying limit and the death room (the last room).
void CopyHeaderToVariables(Engine& engine);

// The file name pattern for an adventure number: ADV??.DAT for 99, else the last two
// characters of the number + 100 (ADV05.DAT, ADV00.DAT for 100, ADV5.DAT for -95).
std::string DatabaseNamePattern(int adventureNumber);

// The memory report: "Memory/string free" and the bytes free for texts.
std::string MemoryReport(const Engine& engine);

}  // namespace talework
