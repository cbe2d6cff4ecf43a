/*
 * Builds the map's JSON by appending piece after piece to one string. PlayerMapJson writes the
 * outer object and the commas between rooms and between lines, while the helpers each append one
 * whole value to the same string. Calls must therefore come in output order, and a helper leaves
 * its separating comma to its caller.
 */
#include "frontends/PlayerMapJson.h"

#include <cstdio>
#include <string_view>

#include "screen/Cp437.h"

namespace talework {
namespace {

// `cp437` as a JSON string in UTF-8.
void AppendString(std::string& out, std::string_view cp437) {
  out += '"';
  for (const char c : Cp437ToUtf8(cp437)) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
    // below 0x20; as unsigned they are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// The page reads these numbers, so they are spelled out rather than taken from the order of
// ExitMark; a mark without a case gives 0.
int MarkCode(ExitMark mark) {
  switch (mark) {
    case ExitMark::Linked:
      return 1;
    case ExitMark::Open:
      return 2;
    case ExitMark::Itself:
      return 3;
    case ExitMark::NoRoom:
      return 4;
    default:
      return 0;
  }
}

const char* Flag(bool on) {
  return on ? "true" : "false";
}

void AppendRoom(std::string& out, const MapCell& cell) {
  out += "{\"room\":" + std::to_string(cell.room) + ",\"column\":" + std::to_string(cell.column) +
         ",\"row\":" + std::to_string(cell.row) + ",\"label\":";
  AppendString(out, cell.label);
  out += ",\"description\":";
  AppendString(out, cell.description);
  out += ",\"dark\":" + std::string(Flag(cell.dark)) + ",\"here\":" + Flag(cell.here) + ",\"exits\":[";
  // An exit's direction is told only by its place in the array, so exits that lead nowhere are
  // written too. A second exit linked to room 12 adds ,[1,12].
  for (std::size_t direction = 0; direction < cell.exits.size(); ++direction) {
    const MapExit& exit = cell.exits[direction];
    out += (direction > 0 ? ",[" : "[") + std::to_string(MarkCode(exit.mark)) + "," +
           std::to_string(exit.room) + "]";
  }
  out += "]}";
}

void AppendLine(std::string& out, const MapConnection& connection) {
  out += "{\"from\":" + std::to_string(connection.from) + ",\"to\":" + std::to_string(connection.to) +
         ",\"oneWay\":" + Flag(connection.OneWay()) + ",\"path\":[";
  for (std::size_t i = 0; i < connection.path.size(); ++i) {
    out += (i > 0 ? ",[" : "[") + std::to_string(connection.path[i].x) + "," +
           std::to_string(connection.path[i].y) + "]";
  }
  out += "]}";
}

}  // namespace

std::string PlayerMapJson(const MapLayout& layout) {
  std::string out = "{\"columns\":" + std::to_string(layout.columns) +
                    ",\"rows\":" + std::to_string(layout.rows) + ",\"rooms\":[";
  for (std::size_t i = 0; i < layout.cells.size(); ++i) {
    if (i > 0) out += ',';
    AppendRoom(out, layout.cells[i]);
  }
  out += "],\"lines\":[";
  for (std::size_t i = 0; i < layout.connections.size(); ++i) {
    if (i > 0) out += ',';
    AppendLine(out, layout.connections[i]);
  }
  out += "],\"levels\":[";
  // The index can't decide the comma here, as blocks of level 0 are skipped: levels 0 and 2 would
  // give a list starting with a comma.
  bool first = true;
  for (const MapBlock& block : layout.blocks) {
    if (block.level == 0) continue;
    out += (first ? "{" : ",{") + std::string("\"column\":") + std::to_string(block.column) +
           ",\"row\":" + std::to_string(block.row) + ",\"level\":" + std::to_string(block.level) + "}";
    first = false;
  }
  out += "]}";
  return out;
}

}  // namespace talework
