#include "pictures/PictureStore.h"

#include "engine/Engine.h"
#include "pictures/Pictures.h"

namespace talework {
namespace {

// The words a copy of a block with length value `lengthValue` takes: words 0 to L / 2 + 1.
int CopyWords(int lengthValue) {
  return lengthValue / 2 + 2;
}

}  // namespace

void StorePicture(Engine& engine) {
  PictureState& pictures = engine.pictures;
  const int words = CopyWords(pictures.PictureBuffer[0]);
  if (pictures.StoreCount >= kPictureStoreEntries || pictures.StoreFill + words > kPictureStoreWords) return;

  Set(pictures.PictureStoreStart, pictures.StoreCount, pictures.StoreFill);
  ++pictures.StoreCount;
  // A block of the largest size reaches a few words past the buffer; those read as 0.
  for (int i = 0; i < words; ++i) {
    Set(pictures.PictureStore, pictures.StoreFill + i, Get(pictures.PictureBuffer, i));
  }
  pictures.StoreFill += words;

  if (engine.settings.DebugLevel != 0) engine.console().Write(" " + std::to_string(pictures.StoreFill) + " ");
}

void EmptyPictureStore(Engine& engine) {
  engine.pictures.StoreFill = 0;
  engine.pictures.StoreCount = 0;
}

void RedrawStoredPicture(Engine& engine, long long number) {
  PictureState& pictures = engine.pictures;
  if (number < 0 || number >= pictures.StoreCount) return;
  const int start = Get(pictures.PictureStoreStart, number);
  const int words = CopyWords(Get(pictures.PictureStore, start));
  for (int i = 0; i < words; ++i) Set(pictures.PictureBuffer, i, Get(pictures.PictureStore, start + i));
  pictures.LastPictureName.clear();
  DrawPicture(engine);
}

}  // namespace talework
