#pragma once
// Ctrl with a letter edits the typed line as in a shell. One table for every front-end that
// reads keys: the terminal gets the letters as control characters (Ctrl-A is 0x01), the
// window as key codes with Ctrl held, the page as key names (web/keys.js keeps the same
// letters; a test compares its table with this one).

#include <array>
#include <optional>

#include "frontends/Frontend.h"

namespace talework {

struct ShellControlKey {
  char letter;  // lower case
  Key key;
};

inline constexpr std::array<ShellControlKey, 10> kShellControlKeys = {{
    {'a', {Key::Kind::Edit, EditKey::Home}},
    {'e', {Key::Kind::Edit, EditKey::End}},
    {'b', {Key::Kind::Edit, EditKey::Left}},
    {'f', {Key::Kind::Edit, EditKey::Right}},
    {'h', {Key::Kind::Edit, EditKey::Backspace}},
    {'k', {Key::Kind::Edit, EditKey::KillToEnd}},
    {'u', {Key::Kind::Edit, EditKey::KillToStart}},
    {'w', {Key::Kind::Edit, EditKey::KillWordBack}},
    // Where Ctrl-Z reaches the program (a window, the page): take back the last command. A
    // terminal keeps it for suspending the program and never passes it on.
    {'z', {Key::Kind::Edit, EditKey::Undo}},
    // Ends the input on an empty line, deletes within it.
    {'d', {Key::Kind::EndOnEmpty}},
}};

// The key of Ctrl with `letter` (either case), if it edits.
constexpr std::optional<Key> ShellControlKeyOf(char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  for (const ShellControlKey& entry : kShellControlKeys) {
    if (entry.letter == letter) return entry.key;
  }
  return std::nullopt;
}

}  // namespace talework
