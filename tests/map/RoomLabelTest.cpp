// Room labels from the games' room texts and from texts that are not sentences at all.

#include <gtest/gtest.h>

#include "map/RoomLabel.h"

namespace talework {
namespace {

TEST(MapRoomLabelTest, TheShortestReadablePartOfTheText) {
  const struct {
    const char* text;
    const char* label;
  } cases[] = {
      // After "I'm in a ": cut before the joining word.
      {"meadow before a small cottage", "Meadow"},
      {"dusty hallway", "Dusty hallway"},
      {"*Down in a damp cellar", "Down in a damp cellar"},
      {"*Beyond the land of the living", "Beyond the land"},
      // Sentences: the opening dropped, cut at the first full stop or comma.
      {"*You stand on an old wooden jetty on the little island of Gullrock", "Old wooden jetty"},
      {"*You are on a windy path over the hill. The lighthouse rises to the north",
       "Windy path over the hill"},
      {"*You are in the keeper's little garden, before a whitewashed cottage", "Keeper's little garden"},
      {"*You are inside the lighthouse, at the foot of an iron staircase", "Inside the lighthouse"},
      {"*You are in the lamp room at the top of the tower. The great lamp", "Lamp room at the top"},
      {"*You are in a narrow tunnel whose walls glisten in the lantern light", "Narrow tunnel"},
      {"*You lie on the sea bed among the weeds and the fishes", "Sea bed among the weeds"},
      {"*YOU ARE IN A DARK FOREST", "DARK FOREST"},
      // No joining word within reach: the last word boundary, a trailing article dropped.
      {"*great big red brick wall the ancient builders made", "Great big red brick wall"},
      {"grey stone obelisk a tall thing", "Grey stone obelisk"},
      // Not sentences.
      {"", ""},
      {"*", ""},
      {"*...", ""},
      {"   ", ""},
      {"*You are", "You are"},
      {"*abcdefghijklmnopqrstuvwxyz0123456789", "Abcdefghijklmnopqrstuvwx"},
      {"\x82t\x82 room", "\x82t\x82 room"},
  };
  for (const auto& c : cases) EXPECT_EQ(RoomLabel(c.text), c.label) << c.text;
}

}  // namespace
}  // namespace talework
