// The special pictures of the action table's commands: ShowSpecialPicture, and the loading
// that the picture sub-functions of Special draw and store with.

#include "engine/Engine.h"
#include "pictures/PictureStore.h"
#include "pictures/Pictures.h"

namespace talework {

void DrawPictureFile(Engine& engine, char letter, long long number) {
  LoadPicture(engine, PictureName(letter, number));
  DrawPicture(engine);
}

void StorePictureFile(Engine& engine, char letter, long long number) {
  LoadPicture(engine, PictureName(letter, number));
  StorePicture(engine);
}

void ShowSpecialPicture(Engine& engine, Int16 number) {
  DrawPictureFile(engine, 'S', number);
  engine.state().SetFlag(kRoomChangedFlag, kTrue);
  HitAnyKey(engine);
}

}  // namespace talework
