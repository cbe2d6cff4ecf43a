// The saved-game and picture commands. They fetch their arguments here, so that every rule
// reads its command area right, and hand the work to the saves and the pictures.

#include <algorithm>
#include <array>

#include "commands/Arguments.h"
#include "commands/Handlers.h"
#include "engine/Engine.h"
#include "pictures/Pictures.h"
#include "saves/SavedGames.h"

namespace talework {
namespace {

// Sub-functions of Special that are not picture work.
constexpr Int16 kSpecialRestore = 1;
constexpr Int16 kSpecialHitAnyKey = 6;
constexpr Int16 kSpecialSwapAttributes = 9;

// The sub-functions that are picture work: loading, drawing and storing pictures.
constexpr std::array<Int16, 8> kPictureFunctions = {2, 3, 4, 5, 7, 8, 10, 11};

bool IsPictureFunction(Int16 function) {
  // std::find, not std::ranges::find: the C++ library of the browser build has no ranges algorithms yet.
  return std::find(kPictureFunctions.begin(), kPictureFunctions.end(), function) != kPictureFunctions.end();
}

// Exchanges the attribute word of `item` with variable 63. An item outside the table
// reads as 0 and keeps no write, like every item number the rules give.
void SwapAttributes(Engine& engine, Int16 item) {
  GameState& state = engine.state();
  const Int16 attributes = Get(state.ItemAttributes, item);
  Set(state.ItemAttributes, item, state.Var(kAttributeSwapVar));
  state.SetVar(kAttributeSwapVar, attributes);
}

}  // namespace

HandlerExit SaveGame(Engine& engine) {
  SaveGameDialogue(engine);
  return HandlerExit::Next;
}

HandlerExit ShowRoomPictures(Engine& engine) {
  DrawRoomPictures(engine);
  return HandlerExit::Next;
}

HandlerExit ShowSpecialPicture(Engine& engine) {
  ShowSpecialPicture(engine, FetchRaw(engine));
  return HandlerExit::Next;
}

// Both arguments are always read: the sub-function f and its operand b, whose raw and
// item readings the sub-functions use. Unknown sub-functions do nothing.
HandlerExit Special(Engine& engine) {
  const Int16 function = FetchRaw(engine);
  FetchArg(engine);
  const Int16 operandRaw = engine.scan.ArgRaw;
  const Int16 operandItem = engine.scan.ArgItem;
  if (function == kSpecialRestore) {
    RestoreGame(engine);
  } else if (function == kSpecialHitAnyKey) {
    HitAnyKey(engine);
  } else if (function == kSpecialSwapAttributes) {
    SwapAttributes(engine, operandItem);
  } else if (IsPictureFunction(function)) {
    SpecialPicture(engine, function, operandRaw);
  }
  return HandlerExit::Next;
}

}  // namespace talework
