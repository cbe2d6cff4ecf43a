#include "pictures/Pictures.h"

#include "app/Engine.h"
#include "text/Printer.h"

namespace talework {

// Until pictures are drawn, the picture entry points do only what the text needs.
void ShowTitlePicture(Engine& /*engine*/) {}

std::string PictureName(char letter, long long number) {
  const std::string digits = std::to_string(number + 1000);
  return std::string(1, letter) + digits.substr(digits.size() >= 3 ? digits.size() - 3 : 0);
}

void LoadPicture(Engine& /*engine*/, std::string_view /*name*/) {}
void DrawPicture(Engine& /*engine*/) {}
void ClearPictureArea(Engine& /*engine*/) {}
void DrawRoomPictures(Engine& /*engine*/) {}
void NotePictureChange(Engine& /*engine*/, Int16 /*item*/) {}

void HitAnyKey(Engine& engine) {
  PrintWrapped(engine, "<Hit any key>");
  BeepAndWait(engine);
}

void ShowSpecialPicture(Engine& engine, Int16 /*number*/) {
  engine.state().SetFlag(kRoomChangedFlag, kTrue);
  HitAnyKey(engine);
}

void SpecialPicture(Engine& /*engine*/, Int16 /*function*/, Int16 /*operand*/) {}

}  // namespace talework
