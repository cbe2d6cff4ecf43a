#pragma once
// The player's map of the game in play: the rooms the player has stood in, noted once per
// turn, and their layout as the front-ends show it (F3). What is noted lives in the
// engine's game session, so undo takes it back with the rest. A saved game's file holds no
// marks: restoring one keeps every room seen so far in this game and adds the restored one.

namespace talework {

struct Engine;
class FrontendConsole;
struct MapLayout;

// Notes the room the player is in now (one of the game's rooms) as visited, and as seen lit
// when it is not dark there (the dark flag with no light source at hand, as the room
// description decides).
void NoteRoomSeen(Engine& engine);

// The layout of the rooms visited in this game, with the exits as the room table holds
// them now; a room visited only in the dark is marked dark.
MapLayout PlayerMapOf(const Engine& engine);

// Lets the front-ends ask for the player's map (Screen::map); it is laid out again only
// when the marks, the player's room or the room table changed since the last time.
void OfferMap(FrontendConsole& console, const Engine& engine);

}  // namespace talework
