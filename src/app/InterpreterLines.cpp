#include "app/InterpreterLines.h"

#include "engine/Engine.h"
#include "parser/Parser.h"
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

// A game that knows UNDO as a verb keeps the word for its own rules.
bool GameHasUndoVerb(Engine& engine) {
  return ClassifyWord(engine, "UNDO", true).wordClass == kClassVerb;
}

}  // namespace

// The room is shown again, since what the screen shows may no longer be true.
void Undo(Engine& engine) {
  const std::optional<UndoPoint> point = engine.undo.Pop();
  if (!point) {
    PrintWrapped(engine, "Nothing to undo.");
    return;
  }
  engine.state() = point->state;
  engine.parser.command = point->command;
  engine.parser.PronounNoun = point->PronounNoun;
  engine.game.roomsSeen = point->seen;
  if (engine.settings.GraphicsMode && engine.state().Flag(kPicturesFlag) != 0) {
    engine.console().ClearScreen();
    DrawRoomPictures(engine);
    engine.console().SetCursor(kTextWindowTop, 1);
  }
  DescribeRoom(engine);
}

void RememberForUndo(Engine& engine) {
  engine.undo.Push(
      UndoPoint{engine.state(), engine.parser.command, engine.parser.PronounNoun, engine.game.roomsSeen});
}

bool HandleInterpreterLine(Engine& engine, std::string_view line) {
  if (line == "Z" && engine.settings.GraphicsMode) {
    TogglePictures(engine);
  } else if (line == "#UNDO" || (line == "UNDO" && !GameHasUndoVerb(engine))) {
    Undo(engine);
  } else if (line == "PON" || line == "POFF") {
    engine.game.PrinterEcho = line == "PON";
  } else {
    return false;
  }
  return true;
}

}  // namespace talework
