#include "text/RoomDescription.h"

#include "app/Engine.h"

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

void DescribeRoom(Engine& /*engine*/) {}

}  // namespace talework
