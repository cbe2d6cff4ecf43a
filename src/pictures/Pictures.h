#pragma once
// Room, object and special pictures in 40-column play: which picture file is read, when
// the picture area is cleared and drawn, and the picture store.

#include <string>
#include <string_view>

#include "world/World.h"

namespace talework {

struct Engine;

// Shows the title picture (special picture 0) at start-up.
void ShowTitlePicture(Engine& engine);

// The base name of a picture file: the letter and the last three digits of number + 1000
// (R007 for room picture 7; picture 1234 gives 234).
std::string PictureName(char letter, long long number);

// Reads the picture file `name` + ".PAK" into the buffer unless it is the one last asked
// for or pictures are off. A file that cannot be read leaves the buffer empty, silently.
void LoadPicture(Engine& engine, std::string_view name);
// Draws the buffer, or blanks the picture area when the room is dark.
void DrawPicture(Engine& engine);
// Blanks scan lines 0 to 159.
void ClearPictureArea(Engine& engine);
// The room's picture, then the object pictures of the items lying in the room; clears the
// room-changed flag. Does nothing in 80-column play.
void DrawRoomPictures(Engine& engine);
// Raises the room-changed flag when `item` has an object picture in the current room.
void NotePictureChange(Engine& engine, Int16 item);
// Prints "<Hit any key>", beeps and waits for a key.
void HitAnyKey(Engine& engine);

// Command 90: special picture `number`, drawn, then a key wait; the room-changed flag is raised.
void ShowSpecialPicture(Engine& engine, Int16 number);
// Loads picture `letter` + `number` and draws it, or puts it into the picture store: the
// picture work of the sub-functions of Special.
void DrawPictureFile(Engine& engine, char letter, long long number);
void StorePictureFile(Engine& engine, char letter, long long number);

}  // namespace talework
