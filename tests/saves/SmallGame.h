#pragma once
// The small game the saved-game tests play: two items and three rooms, so that a saved
// game holds 1 + 2 * 2 + 128 + 7 * 3 = 154 values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DatabaseText.h"
#include "world/World.h"

namespace talework::test {

constexpr int kSmallGameValues = 154;

inline std::string SmallGame(const std::string& title = "TEST") {
  DatabaseText d;
  d.title = title;
  d.items = {ItemRow{"", 0, 0, 0}, ItemRow{"lamp", 1, 1, 2}};
  d.rooms = {RoomRow{}, RoomRow{{2, 0, 0, 0, 0, 0}, 128, 5}, RoomRow{{0, 1, 0, 0, 0, 0}, 129, 6}};
  return d.Text();
}

// Changes every kind of saved value away from its starting value.
inline void Play(GameState& state) {
  state.PromptNameCode = 5;
  state.SetLocation(1, kCarried);
  state.ItemAttributes[1] = 10;
  state.SetFlag(3, kTrue);
  state.SetFlag(kPicturesFlag, kTrue);
  state.SetVar(kRoomVar, 2);
  state.SetVar(kCounterVar, -1234);
  state.SetRoomField(2, 2, 1);    // room 2 gains an exit east to room 1
  state.SetRoomField(1, 6, 130);  // room 1 gets another text
}

// The saved part of two states is the same (the room pictures, field 7, are not saved).
inline void ExpectSameSavedPart(const GameState& actual, const GameState& expected) {
  EXPECT_EQ(actual.PromptNameCode, expected.PromptNameCode);
  EXPECT_EQ(actual.ItemLocation, expected.ItemLocation);
  EXPECT_EQ(actual.ItemAttributes, expected.ItemAttributes);
  EXPECT_EQ(actual.Flags, expected.Flags);
  EXPECT_EQ(actual.Variables, expected.Variables);
  const auto savedRooms = [](const GameState& state) {
    return std::vector<Int16>(state.RoomTable.begin(),
                              state.RoomTable.begin() + (kRoomTextField + 1) * kRoomStride);
  };
  EXPECT_EQ(savedRooms(actual), savedRooms(expected));
}

}  // namespace talework::test
