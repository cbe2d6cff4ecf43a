#pragma once
// What one game changes beside the world and begins afresh with: StartGame assigns a new
// value, so a member added here is reset with the others. The world itself is loaded from
// the database, and the indexes of its tables are asked for again (RequestTableIndexes): they
// hold 10 KB, which there is no need to clear. The undo history and the picture store are
// emptied where they are (the undo ring is allocated once for the run); the parsed command,
// which AGAIN and IT refer back to, and the picture last read are kept from one game to the
// next.

#include <string>

#include "engine/RoomsSeen.h"
#include "engine/ScanState.h"

namespace talework {

struct GameSession {
  std::string DatabaseFileName;             // the database the game was loaded from
  std::string SaveFileName = "SAVEGX.DAT";  // the saved-game file, its letter as last chosen
  bool PrinterEcho = false;                 // PON: the printer gets a copy of the text
  VerbRulesMemo verbRules;
  RoomsSeen roomsSeen;  // for the player's map
  bool Over = false;    // the game is over: it asks whether to play again
};

}  // namespace talework
