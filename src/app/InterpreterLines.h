#pragma once
// The typed lines that steer the interpreter rather than the game: Z (pictures on or off in
// 40-column play), PON and POFF (the printer echo), #UNDO (take back the last typed line;
// the engine drops every line that begins with "#", so no game can mean anything by it), and
// UNDO as #UNDO in a game whose vocabulary has no verb UNDO of its own. They are taken from
// the typed line before the parser sees it; further lines of the interpreter's own belong here too.

#include <string_view>

namespace talework {

struct Engine;

// Handles `line` (upper-cased) when it is one of the interpreter's lines and returns true:
// no command runs then. False for any other line.
bool HandleInterpreterLine(Engine& engine, std::string_view line);

// #UNDO: puts the game back as it stood before the last typed line and shows the room, or
// says there is nothing to undo. GameOver's #UNDO answer comes here through the turn loop.
void Undo(Engine& engine);

// Keeps the game as it stands now for #UNDO: called before a typed line goes to the parser.
void RememberForUndo(Engine& engine);

}  // namespace talework
