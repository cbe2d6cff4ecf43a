#include "app/InterpreterLines.h"

#include "engine/Engine.h"
#include "pictures/Pictures.h"
#include "text/Printer.h"
#include "text/RoomDescription.h"

namespace talework {
namespace {

// The picture toggle: pictures off leaves the whole screen to the text.
void TogglePictures(Engine& engine) {
  engine.console().ClearScreen();
  const bool pictures = engine.state().Flag(kPicturesFlag) == 0;
  engine.state().SetFlag(kPicturesFlag, pictures ? kTrue : kFalse);
  if (pictures) {
    DrawRoomPictures(engine);
    engine.console().SetCursor(kTextWindowTop, 1);
  }
}

// #UNDO: the game goes back to where it stood before the last typed line, and the room is
// shown again, since what the screen shows may no longer be true.
void Undo(Engine& engine) {
  const std::optional<UndoPoint> point = engine.undo.Pop();
  if (!point) {
    PrintWrapped(engine, "Nothing to undo.");
    return;
  }
  engine.state() = point->state;
  engine.parser.command = point->command;
  engine.parser.PronounNoun = point->PronounNoun;
  if (engine.settings.GraphicsMode && engine.state().Flag(kPicturesFlag) != 0) {
    engine.console().ClearScreen();
    DrawRoomPictures(engine);
    engine.console().SetCursor(kTextWindowTop, 1);
  }
  DescribeRoom(engine);
}

}  // namespace

void RememberForUndo(Engine& engine) {
  engine.undo.Push(UndoPoint{engine.state(), engine.parser.command, engine.parser.PronounNoun});
}

bool HandleInterpreterLine(Engine& engine, std::string_view line) {
  if (line == "Z" && engine.settings.GraphicsMode) {
    TogglePictures(engine);
  } else if (line == "#UNDO") {
    Undo(engine);
  } else if (line == "PON" || line == "POFF") {
    engine.game.PrinterEcho = line == "PON";
  } else {
    return false;
  }
  return true;
}

}  // namespace talework
