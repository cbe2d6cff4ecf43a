#pragma once
// The entry point of a front-end built as a loadable module (talework_window.so,
// talework_terminal.so): the program opens the module only when that front-end is chosen,
// so its libraries (SDL, curses) are loaded only then. The module and the program come
// from one build; nothing but this function and the Frontend interface crosses between
// them, and no exception does.

#include <string>

#include "screen/FrameFit.h"

namespace talework {

class Frontend;

// What the command line says about how a front-end is to look.
// Which view a front-end shows first: the exact screen of the engine (classic), or the
// reading view (the picture above a pane of text flowed anew). The player switches at any
// moment (F2 in the window and the page).
enum class ViewChoice { Classic, Reading };
// How the terminal draws pictures: asking it what it can (auto), in pixels even without an
// answer, or in half blocks.
enum class PicturesChoice { Auto, Pixels, Blocks };

struct FrontendSettings {
  WindowScaling scaling = WindowScaling::Aspect;
  std::string shotDirectory;  // where the window writes its screenshots (F12)
  ViewChoice view = ViewChoice::Classic;
  PicturesChoice pictures = PicturesChoice::Auto;
};

// The module's entry point, exported as kOpenFrontendSymbol with C linkage: a new
// front-end, or null with the reason in `error` when it cannot start here.
using OpenFrontendFunction = Frontend* (*)(const FrontendSettings& settings, std::string& error);
inline constexpr const char* kOpenFrontendSymbol = "talework_open_frontend";

}  // namespace talework
