#include "pictures/Pictures.h"

#include "app/Engine.h"

namespace talework {

void ShowTitlePicture(Engine& /*engine*/) {}

}  // namespace talework
