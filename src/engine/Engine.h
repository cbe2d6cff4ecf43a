#pragma once
// The engine object: it owns the whole state of a run (the world, the parsed command, the
// scan's state, the pictures, what the game in play keeps beside the world, the settings) and
// reaches the host only through the platform interfaces it was given. The subsystems are free
// functions over it, in the folders above this one; what they keep here is plain data.

#include <memory>
#include <string>

#include "engine/GameSession.h"
#include "engine/ParserState.h"
#include "engine/PictureState.h"
#include "engine/RunSettings.h"
#include "engine/ScanState.h"
#include "engine/TableIndexes.h"
#include "engine/UndoHistory.h"
#include "ports/Console.h"
#include "ports/Delay.h"
#include "ports/FileSystem.h"
#include "ports/Printer.h"
#include "ports/Random.h"
#include "world/World.h"

namespace talework {

class VideoBuffer;

// The host services one engine uses. The engine does not own them.
struct Host {
  Console& console;
  FileSystem& files;
  Printer& printer;
  RandomSource& random;
  DelaySource& delay;
  VideoBuffer* video = nullptr;  // the graphics screen, when the front-end has one
};

// What the turn loop is told to do once a command has left the rule scan.
enum class Outcome {
  Running,  // go on playing
  NewGame,  // GameOver was answered with anything but N: load the game again
  Undo,     // GameOver was answered with #UNDO: take the fatal line back and play on
  Quit,     // the player ends the program
  Halt,     // the rules cannot go on (haltReason says why)
};

struct Engine {
  explicit Engine(Host hostServices) : host(hostServices) {}

  Host host;
  RunSettings settings;
  World world;
  ParserState parser;
  WordIndex wordIndex;  // which vocabulary entries can hold a word, for the parser
  ScanState scan;       // the scan in progress, or the last one
  RuleIndex ruleIndex;  // where the rules begin and end, for the scan
  PictureState pictures;
  GameSession game;  // made afresh by each game start
  UndoHistory undo;  // the game before each of the last typed lines (#UNDO)
  // Every byte the wrapped printer has been given; a rule scan's guard reads how many it
  // printed itself.
  long long bytesPrinted = 0;

  Outcome outcome = Outcome::Running;
  std::string haltReason;

  Console& console() { return host.console; }
  Database& db() { return world.db; }
  const Database& db() const { return world.db; }
  GameState& state() { return world.state; }
  const GameState& state() const { return world.state; }
  bool Leaving() const { return outcome != Outcome::Running; }
};

// Asks for the indexes of the tables of a database just taken into the engine; each is
// built when it is first used.
inline void RequestTableIndexes(Engine& engine) {
  RequestRuleIndex(engine.ruleIndex);
  RequestWordIndex(engine.wordIndex);
}

}  // namespace talework
