#include "app/InterpreterLines.h"

#include "engine/Engine.h"
#include "pictures/Pictures.h"
#include "text/Printer.h"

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

}  // namespace

bool HandleInterpreterLine(Engine& engine, std::string_view line) {
  if (line == "Z" && engine.settings.GraphicsMode) {
    TogglePictures(engine);
  } else if (line == "PON" || line == "POFF") {
    engine.turn.PrinterEcho = line == "PON";
  } else {
    return false;
  }
  engine.turn.NotUnderstood = true;
  return true;
}

}  // namespace talework
