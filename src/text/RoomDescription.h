#pragma once
// The light test and the room description.

namespace talework {

struct Engine;

// The room can be seen: it is not dark, or a light source lies in it or is carried.
bool IsLit(const Engine& engine);
// Ends the line and describes the room: its text, the items lying there, the exits; or
// "I can't see, its too dark." when it is dark.
void DescribeRoom(Engine& engine);

}  // namespace talework
