// The commands that move items and the player and read or change the room map.
//
// Numbers from the database are used as they stand and never reach outside a table: an
// item above the capacity of 128 (or below 0) reads as lying nowhere and cannot be moved,
// a room above 100 or a field above 7 reads as 0 and takes no writes, a variable above 63
// reads as 0 and takes no writes (the accessors of World.h). An item above LastItem but
// within the capacity is an entry of the table like any other and acts normally; only the
// lists, the light test and the carried count, which stop at LastItem, do not see it.

#include <algorithm>

#include "commands/Arguments.h"
#include "commands/Handlers.h"
#include "engine/Engine.h"
#include "pictures/Pictures.h"
#include "text/Printer.h"

namespace talework::commands {
namespace {

// Reads an item argument and gives the picture notice for it, as every command that moves
// an item does right after reading it.
Int16 NextMovedItem(Engine& engine, CommandArgs& args) {
  const Int16 item = args.Next();
  NotePictureChange(engine, item);
  return item;
}

// Items 1 to LastItem that the player carries. Item 0 is never counted.
int CarriedCount(const Engine& engine) {
  const int last = std::min<int>(engine.db().LastItem, kMaxItem);
  int count = 0;
  for (int item = 1; item <= last; ++item) {
    if (engine.state().Location(item) == kCarried) ++count;
  }
  return count;
}

}  // namespace

HandlerExit GetItem(Engine& engine, CommandArgs& args) {
  GameState& state = engine.state();
  const int carried = CarriedCount(engine);
  state.SetVar(kCarriedCountVar, carried);
  if (state.Var(kMaxCarryVar) <= carried) {
    // The refusal ends the rule before its item argument is read.
    PrintWrapped(engine, "I've too much to carry. Try -TAKE INVENTORY-");
    EndLine(engine);
    return HandlerExit::EndRule;
  }
  state.SetVar(kCarriedCountVar, carried + 1);
  const Int16 item = NextMovedItem(engine, args);
  state.SetLocation(item, kCarried);
  return HandlerExit::Next;
}

HandlerExit DropItem(Engine& engine, CommandArgs& args) {
  const Int16 item = NextMovedItem(engine, args);
  engine.state().SetLocation(item, engine.state().Var(kRoomVar));
  return HandlerExit::Next;
}

HandlerExit GotoRoom(Engine& engine, CommandArgs& args) {
  engine.state().SetVar(kRoomVar, args.Next());
  engine.state().SetFlag(kRoomChangedFlag, kTrue);
  return HandlerExit::Next;
}

HandlerExit DestroyItem(Engine& engine, CommandArgs& args) {
  const Int16 item = NextMovedItem(engine, args);
  engine.state().SetLocation(item, kNowhere);
  return HandlerExit::Next;
}

HandlerExit PutItem(Engine& engine, CommandArgs& args) {
  const Int16 item = NextMovedItem(engine, args);
  engine.state().SetLocation(item, args.Next());
  return HandlerExit::Next;
}

HandlerExit SwapItems(Engine& engine, CommandArgs& args) {
  const Int16 a = NextMovedItem(engine, args);
  const Int16 b = args.Next();
  GameState& state = engine.state();
  const Int16 locationA = state.Location(a);
  state.SetLocation(a, state.Location(b));
  state.SetLocation(b, locationA);
  NotePictureChange(engine, b);
  return HandlerExit::Next;
}

HandlerExit GetItemAlways(Engine& engine, CommandArgs& args) {
  const Int16 item = NextMovedItem(engine, args);
  engine.state().SetLocation(item, kCarried);
  return HandlerExit::Next;
}

HandlerExit PutWith(Engine& engine, CommandArgs& args) {
  const Int16 a = NextMovedItem(engine, args);
  const Int16 b = args.Next();
  engine.state().SetLocation(a, engine.state().Location(b));
  return HandlerExit::Next;
}

HandlerExit GetItemLoc(Engine& engine, CommandArgs& args) {
  const Int16 item = args.Next();
  const Int16 variable = args.Next();
  engine.state().SetVar(variable, engine.state().Location(item));
  return HandlerExit::Next;
}

// Variable p := field V(r) of room V(q). Every argument names a variable.
HandlerExit GetExit(Engine& engine, CommandArgs& args) {
  const Int16 target = args.Next();
  const Int16 roomVar = args.Next();
  const Int16 fieldVar = args.Next();
  GameState& state = engine.state();
  state.SetVar(target, state.RoomField(state.Var(roomVar), state.Var(fieldVar)));
  return HandlerExit::Next;
}

// Field V(q) of room V(p) := V(r). Every argument names a variable.
HandlerExit SetExit(Engine& engine, CommandArgs& args) {
  const Int16 roomVar = args.Next();
  const Int16 fieldVar = args.Next();
  const Int16 valueVar = args.Next();
  GameState& state = engine.state();
  state.SetRoomField(state.Var(roomVar), state.Var(fieldVar), state.Var(valueVar));
  return HandlerExit::Next;
}

}  // namespace talework::commands
