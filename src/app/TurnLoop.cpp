#include "app/TurnLoop.h"

#include "app/Engine.h"
#include "text/Printer.h"

namespace talework {

void TurnLoop(Engine& engine, bool /*openingPass*/) {
  // Until the rules run, a game only reads input until it ends.
  for (;;) engine.console().ReadLine(false);
}

void DiscardRest(Engine& engine) {
  if (engine.turn.NextCommandStart != 0) {
    PrintWrapped(engine, "The rest of your input was ignored.");
    EndLine(engine);
  }
  engine.turn.NextCommandStart = 0;
}

}  // namespace talework
