#pragma once
// The settings of one program run: fixed by the command line and the start-up questions,
// never changed by a game and never saved.

#include <functional>
#include <optional>
#include <string>

#include "engine/ScanState.h"
#include "world/World.h"

namespace talework {

constexpr Int16 kEngineVersion = 184;

struct RunSettings {
  Int16 EngineVersion = kEngineVersion;
  bool DeveloperMode = false;
  int ScreenWidth = 40;
  bool GraphicsMode = false;
  int DebugLevel = 0;  // 4 from the answer -1 until the first game starts, then 2
  int AdventureNumber = 99;
  std::string PictureDirectory;
  std::string DatabaseDirectory;

  // From the command line: the answer to the columns question, so it is not asked.
  std::optional<int> ColumnsAnswer;
  // Told the player's answer to the columns question once it is asked and answered.
  std::function<void(int)> ColumnsAnswered;
  // Where the saved-game files live; empty for the current directory.
  std::string SaveDirectory;
  // The guards every rule scan is held to; the fuzz targets lower them.
  ScanLimits ScanGuards;
};

}  // namespace talework
