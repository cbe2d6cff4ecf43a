#include "frontends/window/WindowKeys.h"

#include "frontends/ShellKeys.h"

namespace talework {
namespace {

std::optional<EditKey> EditKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
      return EditKey::Left;
    case SDLK_RIGHT:
      return EditKey::Right;
    case SDLK_HOME:
      return EditKey::Home;
    case SDLK_END:
      return EditKey::End;
    case SDLK_BACKSPACE:
      return EditKey::Backspace;
    case SDLK_DELETE:
      return EditKey::Delete;
    case SDLK_UP:
      return EditKey::Up;
    case SDLK_DOWN:
      return EditKey::Down;
    case SDLK_TAB:
      return EditKey::Complete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return EditKey::Enter;
    default:
      return std::nullopt;
  }
}

// Ctrl with a letter, as in a shell.
std::optional<Key> ControlKeyOf(SDL_Keycode key) {
  if (key < SDLK_a || key > SDLK_z) return std::nullopt;
  return ShellControlKeyOf(static_cast<char>(key));
}

bool IsModifier(SDL_Keycode key) {
  return key == SDLK_LSHIFT || key == SDLK_RSHIFT || key == SDLK_LCTRL || key == SDLK_RCTRL ||
         key == SDLK_LALT || key == SDLK_RALT || key == SDLK_LGUI || key == SDLK_RGUI ||
         key == SDLK_CAPSLOCK || key == SDLK_NUMLOCKCLEAR || key == SDLK_MODE;
}

// A key whose press also comes as text (SDL_TEXTINPUT): the characters of the layout, and
// the keypad's digits with Num Lock and its operators.
bool TypesText(const SDL_Keysym& key) {
  const SDL_Keycode code = key.sym;
  if ((code & SDLK_SCANCODE_MASK) == 0) return code >= 0x20 && code != SDLK_DELETE;
  switch (code) {
    case SDLK_KP_DIVIDE:
    case SDLK_KP_MULTIPLY:
    case SDLK_KP_MINUS:
    case SDLK_KP_PLUS:
      return true;
    default:
      break;
  }
  const bool keypadDigit = (code >= SDLK_KP_1 && code <= SDLK_KP_0) || code == SDLK_KP_PERIOD;
  return keypadDigit && (key.mod & KMOD_NUM) != 0;
}

}  // namespace

std::optional<Key> KeyOfPress(const SDL_Keysym& key) {
  if (IsModifier(key.sym)) return std::nullopt;
  const bool control = (key.mod & KMOD_CTRL) != 0;
  if (control) {
    if (const std::optional<Key> edit = ControlKeyOf(key.sym)) return edit;
    return Key{};
  }
  if (const std::optional<EditKey> edit = EditKeyOf(key.sym)) return Key{Key::Kind::Edit, *edit};
  if (TypesText(key)) return std::nullopt;
  return Key{};  // Escape, a function key: no meaning in a line, but it ends a key wait
}

}  // namespace talework
