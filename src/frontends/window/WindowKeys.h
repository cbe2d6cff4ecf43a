#pragma once
// How the window's SDL key events become the keys of line editing, the same keys as in the
// terminal: arrows, Home, End, Backspace, Delete, Ctrl-A/E (Home/End), Ctrl-B/F (left,
// right), Ctrl-K/U/W (the kills), Tab (completion), Ctrl-D (end of input on an empty line),
// and Ctrl+Z (undo; a window has no suspend to keep it for).

#include <SDL.h>

#include <optional>

#include "frontends/Frontend.h"

namespace talework {

// The key a key press gives; nothing for a key that only types text (its SDL_TEXTINPUT
// event is the key) or a modifier alone.
std::optional<Key> KeyOfPress(const SDL_Keysym& key);

}  // namespace talework
