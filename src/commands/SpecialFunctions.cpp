// The sub-functions of Special. The picture ones load a room (R), object (B) or special (S)
// picture and draw it or put it into the picture store; the store keeps the pictures of one
// screen so that they can be drawn again without reading their files.

#include "commands/SpecialFunctions.h"

#include "engine/Engine.h"
#include "pictures/PictureStore.h"
#include "pictures/Pictures.h"
#include "saves/SavedGames.h"

namespace talework::special {
namespace {

// The picture number in the variable the operand names.
Int16 NumberIn(const Engine& engine, Int16 operand) {
  return engine.state().Var(operand);
}

}  // namespace

void RestoreGame(Engine& engine, Int16 /*operand*/) {
  talework::RestoreGame(engine);
}

void HitAnyKey(Engine& engine, Int16 /*operand*/) {
  talework::HitAnyKey(engine);
}

// An item outside the table reads as 0 and keeps no write, like every item number the rules
// give.
void SwapAttributes(Engine& engine, Int16 operand) {
  GameState& state = engine.state();
  const Int16 attributes = Get(state.ItemAttributes, operand);
  Set(state.ItemAttributes, operand, state.Var(kAttributeSwapVar));
  state.SetVar(kAttributeSwapVar, attributes);
}

void StoreSpecial(Engine& engine, Int16 operand) {
  StorePictureFile(engine, 'S', NumberIn(engine, operand));
}

void EmptyStore(Engine& engine, Int16 /*operand*/) {
  EmptyPictureStore(engine);
}

void DrawStored(Engine& engine, Int16 operand) {
  RedrawStoredPicture(engine, NumberIn(engine, operand));
}

// The special picture the operand itself numbers.
void DrawSpecialNumber(Engine& engine, Int16 operand) {
  DrawPictureFile(engine, 'S', operand);
}

void DrawObject(Engine& engine, Int16 operand) {
  DrawPictureFile(engine, 'B', NumberIn(engine, operand));
}

void DrawRoom(Engine& engine, Int16 operand) {
  DrawPictureFile(engine, 'R', NumberIn(engine, operand));
}

void StoreObject(Engine& engine, Int16 operand) {
  StorePictureFile(engine, 'B', NumberIn(engine, operand));
}

void StoreRoom(Engine& engine, Int16 operand) {
  StorePictureFile(engine, 'R', NumberIn(engine, operand));
}

}  // namespace talework::special
