#include "pictures/Pictures.h"

#include <algorithm>

#include "engine/Engine.h"
#include "pictures/Decoder.h"
#include "pictures/PictureFile.h"
#include "screen/VideoBuffer.h"
#include "text/Printer.h"
#include "text/RoomDescription.h"

namespace talework {
namespace {

// The picture area is scan lines 0 to 159: the first 6400 bytes of each bank.
constexpr int kPictureAreaBankBytes = 6400;

bool PicturesOn(const Engine& engine) {
  return engine.state().Flag(kPicturesFlag) != 0;
}

bool BufferEmpty(const Engine& engine) {
  return engine.pictures.PictureBuffer[0] == 0;
}

int LastObjectPicture(const Engine& engine) {
  return std::min<int>(engine.db().LastObjectPicture, kMaxObjectPicture);
}

}  // namespace

void ShowTitlePicture(Engine& engine) {
  LoadPicture(engine, PictureName('S', 0));
  DrawPicture(engine);
}

std::string PictureName(char letter, long long number) {
  const std::string digits = std::to_string(number + 1000);
  return std::string(1, letter) + digits.substr(digits.size() >= 3 ? digits.size() - 3 : 0);
}

void LoadPicture(Engine& engine, std::string_view name) {
  PictureState& pictures = engine.pictures;
  if (name == pictures.LastPictureName || !PicturesOn(engine)) return;
  // The name is remembered before the read: a file that failed is not tried again until
  // another name has been asked for in between.
  pictures.LastPictureName = name;
  if (!ReadPictureFile(engine.host.files, pictures.LastPictureName + ".PAK", pictures.PictureBuffer)) {
    pictures.PictureBuffer[0] = 0;
  }
}

void DrawPicture(Engine& engine) {
  if (BufferEmpty(engine) || !PicturesOn(engine) || !engine.settings.GraphicsMode) return;
  if (!IsLit(engine)) {
    ClearPictureArea(engine);
    return;
  }
  if (engine.host.video != nullptr) DecodePicture(engine.pictures.PictureBuffer, *engine.host.video);
}

void ClearPictureArea(Engine& engine) {
  VideoBuffer* video = engine.host.video;
  if (video == nullptr) return;
  for (const int bank : {0, VideoBuffer::kOddBank}) video->Fill(bank, kPictureAreaBankBytes, 0);
}

void DrawRoomPictures(Engine& engine) {
  if (!engine.settings.GraphicsMode) return;
  GameState& state = engine.state();
  const Int16 room = state.Var(kRoomVar);
  LoadPicture(engine, PictureName('R', state.RoomField(room, kRoomPictureField)));
  // A room picture that could not be read leaves the area showing what it showed.
  if (!BufferEmpty(engine) && PicturesOn(engine)) ClearPictureArea(engine);
  DrawPicture(engine);
  for (int i = 0; i <= LastObjectPicture(engine); ++i) {
    const ObjectPicture& entry = At(engine.db().ObjectPictures, i);
    // Only an item lying in the room counts: a carried one does not, even when the room
    // number is that of carrying.
    const Int16 location = state.Location(entry.item);
    if (entry.room == room && location == room && location != kCarried) {
      LoadPicture(engine, PictureName('B', entry.picture));
      DrawPicture(engine);
    }
  }
  state.SetFlag(kRoomChangedFlag, kFalse);
}

void NotePictureChange(Engine& engine, Int16 item) {
  GameState& state = engine.state();
  if (state.Flag(kRoomChangedFlag) != 0) return;
  const Int16 room = state.Var(kRoomVar);
  for (int i = 0; i <= LastObjectPicture(engine); ++i) {
    const ObjectPicture& entry = At(engine.db().ObjectPictures, i);
    if (entry.item == item && entry.room == room) {
      state.SetFlag(kRoomChangedFlag, kTrue);
      return;
    }
  }
}

void HitAnyKey(Engine& engine) {
  PrintWrapped(engine, "<Hit any key>");
  BeepAndWait(engine);
}

}  // namespace talework
