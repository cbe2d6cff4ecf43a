#pragma once
// Small geographies for the map tests, written as exits ("e2 n3 u4"), and the checks every
// layout must pass whatever the rooms.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "map/GridPlacement.h"
#include "map/MapLayout.h"
#include "map/RoomGraph.h"

namespace talework::test {

// Rooms 1, 2, ... with the exits of each row: a direction letter (n s e w u d) and the
// room it leads to, "e2 w-1"; each room's text is "*Room N". The start room is 1.
RoomGraph Geography(std::initializer_list<std::string> rows);

// The cell of `room` (fails the test when the map does not show it).
GridSpot CellOf(const MapLayout& layout, int room);

// The line of exit `direction` of `room`, as the exit or as the way back; nullptr if none.
const MapConnection* LineOf(const MapLayout& layout, int room, int direction);

// What every layout must be, whatever the rooms: rooms in distinct cells on the grid;
// each line a chain of straight steps on the lattice from its room's side to the other
// room's side, through no box; each compass exit between two shown rooms in exactly one
// line; every up or down exit between them a mark naming its room.
void ExpectSound(const MapLayout& layout, const RoomGraph& graph);

}  // namespace talework::test
