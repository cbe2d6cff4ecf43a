#pragma once
// `taletool map`: every room and exit of a database drawn as SVG, Graphviz DOT or text.

#include <string>

namespace talework::tool {

// What a map command made: the drawing, or the reason there is none and the exit status.
struct MapDrawing {
  int status = 0;
  std::string drawing;
  std::string error;  // the message, without "taletool: "
};

// Draws the database `input` in `format`: "svg", "dot" or "text" (box-drawing characters).
// A database with more rooms than the engine's room table is refused, as the engine would
// refuse it (`check` names the fault).
MapDrawing DrawDatabaseMap(const std::string& input, const std::string& format);

}  // namespace talework::tool
