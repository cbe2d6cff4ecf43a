// The picture commands of the action table: ShowSpecialPicture and the picture
// sub-functions of Special.

#include "engine/Engine.h"
#include "pictures/PictureStore.h"
#include "pictures/Pictures.h"

namespace talework {
namespace {

enum SpecialFunction : int {
  kStoreSpecial = 2,
  kEmptyStore = 3,
  kRedrawStored = 4,
  kDrawSpecialNumber = 5,
  kDrawObject = 7,
  kDrawRoom = 8,
  kStoreObject = 10,
  kStoreRoom = 11,
};

void LoadAndDraw(Engine& engine, char letter, long long number) {
  LoadPicture(engine, PictureName(letter, number));
  DrawPicture(engine);
}

void LoadAndStore(Engine& engine, char letter, long long number) {
  LoadPicture(engine, PictureName(letter, number));
  StorePicture(engine);
}

}  // namespace

void ShowSpecialPicture(Engine& engine, Int16 number) {
  LoadAndDraw(engine, 'S', number);
  engine.state().SetFlag(kRoomChangedFlag, kTrue);
  HitAnyKey(engine);
}

void SpecialPicture(Engine& engine, Int16 function, Int16 operand) {
  // Most sub-functions take the number from the variable the operand names.
  const Int16 value = engine.state().Var(operand);
  switch (function) {
    case kStoreSpecial:
      LoadAndStore(engine, 'S', value);
      break;
    case kEmptyStore:
      EmptyPictureStore(engine);
      break;
    case kRedrawStored:
      RedrawStoredPicture(engine, value);
      break;
    case kDrawSpecialNumber:
      LoadAndDraw(engine, 'S', operand);
      break;
    case kDrawObject:
      LoadAndDraw(engine, 'B', value);
      break;
    case kDrawRoom:
      LoadAndDraw(engine, 'R', value);
      break;
    case kStoreObject:
      LoadAndStore(engine, 'B', value);
      break;
    case kStoreRoom:
      LoadAndStore(engine, 'R', value);
      break;
    default:
      break;  // not a picture sub-function
  }
}

}  // namespace talework
