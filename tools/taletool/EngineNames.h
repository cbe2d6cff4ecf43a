#pragma once
// Names the source language gives the flags and variables that have a role in the engine,
// so that rules can say `FlagSet room_changed` or `VarIs room 5`. Both the compiler and the
// decompiler know them; an author cannot declare them again.

#include <array>
#include <string_view>

#include "world/World.h"

namespace talework::tool {

struct EngineName {
  std::string_view name;
  int number;
};

inline constexpr std::array<EngineName, 5> kEngineFlags = {{
    {"dark", kDarkFlag},
    {"rule_failed", kRuleFailedFlag},
    {"room_changed", kRoomChangedFlag},
    {"pictures", kPicturesFlag},
    {"failed", kFailedFlag},
}};

inline constexpr std::array<EngineName, 19> kEngineVars = {{
    {"noun_item", kNounItemVar},
    {"noun2_item", kNoun2ItemVar},
    {"room", kRoomVar},
    {"carried_count", kCarriedCountVar},
    {"treasure_room", kTreasureRoomVar},
    {"death_room", kDeathRoomVar},
    {"max_carry", kMaxCarryVar},
    {"last_item", kLastItemVar},
    {"with_index", kWithIndexVar},
    {"with_item", kWithItemVar},
    {"with_size", kWithSizeVar},
    {"counter", kCounterVar},
    {"saved_verb", kSavedCommandVar},
    {"saved_noun", kSavedCommandVar + 1},
    {"saved_prep", kSavedCommandVar + 2},
    {"saved_adverb", kSavedCommandVar + 3},
    {"saved_partp", kSavedCommandVar + 4},
    {"saved_noun2", kSavedCommandVar + 5},
    {"attribute_swap", kAttributeSwapVar},
}};

}  // namespace talework::tool
