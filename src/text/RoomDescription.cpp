#include "text/RoomDescription.h"

#include <string>

#include "engine/Engine.h"
#include "text/ItemLists.h"
#include "text/Printer.h"

namespace talework {

bool IsLit(const Engine& engine) {
  const GameState& state = engine.state();
  if (state.Flag(kDarkFlag) == kFalse) return true;
  const Int16 room = state.Var(kRoomVar);
  for (int item = 0; item <= engine.db().LastItem; ++item) {
    const Int16 location = state.Location(item);
    if ((location == room || location == kCarried) &&
        (Get(state.ItemAttributes, item) & kLightSourceBit) != 0) {
      return true;
    }
  }
  return false;
}

namespace {

// Room text codes count like the high message codes: the room's text is message code -
// kHighMessageOffset, whatever the code. A code below that offset names no message; it reads
// as an empty text, like any entry outside the message table, so the room sentence becomes
// "I'm in a ." and the author sees the fault.

void PrintRoomText(Engine& engine, Int16 room) {
  const long long entry = engine.state().RoomField(room, kRoomTextField) - kHighMessageOffset;
  const std::string_view text = At(engine.db().Messages, entry);
  // A leading "*" marks a text that names the place itself ("*Inside the old mill").
  std::string sentence =
      (!text.empty() && text.front() == '*') ? std::string(text.substr(1)) : "I'm in a " + std::string(text);
  PrintWrapped(engine, sentence + ".");
}

void PrintExits(Engine& engine, Int16 room) {
  const GameState& state = engine.state();
  int count = 0;
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    if (state.RoomField(room, direction) != 0) ++count;
  }
  if (count == 0) return;
  // With one exit the running number starts past count - 1, so no " and" is ever added.
  int running = count == 1 ? 1 : 0;
  bool first = true;
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    if (state.RoomField(room, direction) == 0) continue;
    if (first) PrintWrapped(engine, count == 1 ? "I see an exit" : "I see exits to the");
    first = false;
    std::string piece = std::string(DirectionNames[static_cast<std::size_t>(direction)]) + ",";
    ++running;
    if (running == count - 1) piece += " and";
    PrintWrapped(engine, piece);
  }
  PrintWrapped(engine, "\\\\.");
}

}  // namespace

void DescribeRoom(Engine& engine) {
  EndLine(engine);
  if (!IsLit(engine)) {
    PrintWrapped(engine, "I can't see, its too dark.");
    return;
  }
  const Int16 room = engine.state().Var(kRoomVar);
  PrintRoomText(engine, room);
  // The header's backslashes take back the ". " of the room sentence.
  ListItems(engine, room, "\\\\, and I see here");
  PrintExits(engine, room);
  EndLine(engine);
}

}  // namespace talework
