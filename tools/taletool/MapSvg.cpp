/*
 * Draws a laid out map as an SVG picture. The layout works in lattice coordinates, which X and Y
 * turn into pixels; the writers for captions, connections, stubs and rooms then add their elements
 * to one stream. Later elements cover earlier ones, so MapSvg calls them in that order. Texts from
 * the database pass through Utf8 or Tooltip, which convert and escape them.
 */
#include "taletool/MapSvg.h"

#include <cstdlib>
#include <sstream>

#include "map/GridPlacement.h"
#include "map/MapText.h"
#include "screen/Cp437.h"

namespace talework::tool {
namespace {

// Sizes in pixels: a cell is a gutter (with its two lanes) and a box, across and down.
constexpr int kMargin = 12;
constexpr int kTitleHeight = 36;
constexpr int kLegendHeight = 64;
constexpr int kGutterX = 36;
constexpr int kGutterY = 32;
constexpr int kBoxWidth = 184;
constexpr int kBoxHeight = 44;
// From one cell to the next: 220 pixels across and 76 down.
constexpr int kPitchX = kGutterX + kBoxWidth;
constexpr int kPitchY = kGutterY + kBoxHeight;

constexpr const char* kLineColour = "#333";
constexpr const char* kFaultColour = "#b00";

// Pixels of a lattice coordinate: the lanes at a third and two thirds of the gutter.
int Pixel(int lattice, int origin, int gutter, int box) {
  // Whole cells first, then the place within the cell. For X, the near side in column 1 is 12 + 1
  // * 220 + 36 = 268. The last case, the far side, falls where the next cell's gutter begins.
  const int base = origin + (lattice / kLatticePitch) * (gutter + box);
  switch (lattice % kLatticePitch) {
    case kOuterLane:
      return base + gutter / 3;
    case kInnerLane:
      return base + 2 * gutter / 3;
    case kNearSide:
      return base + gutter;
    case kCellMiddle:
      return base + gutter + box / 2;
    default:
      return base + gutter + box;
  }
}
int X(int lattice) {
  return Pixel(lattice, kMargin, kGutterX, kBoxWidth);
}
int Y(int lattice) {
  // Starts below the title, at 12 + 36 = 48.
  return Pixel(lattice, kMargin + kTitleHeight, kGutterY, kBoxHeight);
}

std::string Utf8(std::string_view cp437) {
  return XmlEscaped(Cp437ToUtf8(cp437));
}

// The drawing's words: a turning arrow for an exit into the room itself, "?" after a room
// outside the table (shown in the fault colour).
constexpr MarkWords kSvgMarks{"\xE2\x86\xBA", "?", true};  // ↺

const char* MarkColour(const MapExit& exit) {
  return exit.mark == ExitMark::NoRoom ? kFaultColour : kLineColour;
}

// The arrowhead is set on the path's last point, so a one-way path must run from `from` to `to`.
void WriteConnection(std::ostream& out, const MapConnection& connection) {
  out << "<polyline points=\"";
  for (std::size_t i = 0; i < connection.path.size(); ++i) {
    out << (i > 0 ? " " : "") << X(connection.path[i].x) << "," << Y(connection.path[i].y);
  }
  out << "\" fill=\"none\" stroke=\"" << kLineColour << "\" stroke-width=\"1.6\"";
  if (connection.OneWay()) out << " marker-end=\"url(#one-way)\"";
  out << "><title>" << connection.from << " "
      << DirectionNames[static_cast<std::size_t>(connection.fromDirection)] << " to " << connection.to;
  if (!connection.OneWay()) {
    out << ", " << DirectionNames[static_cast<std::size_t>(connection.toDirection)] << " back";
  } else {
    out << ", one way";
  }
  out << "</title></polyline>\n";
}

// The tooltip of a room: its sentence and where each exit leads.
std::string Tooltip(const MapCell& cell) {
  std::string tip = "Room " + std::to_string(cell.room) + (cell.start ? " (start)" : "") + ": " +
                    Cp437ToUtf8(cell.description);
  // The tooltip lists up and down along with the compass exits, and skips directions without an
  // exit.
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const MapExit& exit = cell.exits[static_cast<std::size_t>(direction)];
    if (exit.mark == ExitMark::None) continue;
    tip += "\n" + std::string(DirectionNames[static_cast<std::size_t>(direction)]) + ": ";
    tip += exit.mark == ExitMark::NoRoom   ? std::to_string(exit.room) + ", no such room"
           : exit.mark == ExitMark::Itself ? "back here"
           : exit.mark == ExitMark::Open   ? "not on the map"
                                           : std::to_string(exit.room);
  }
  if (cell.unreachable) tip += "\nNo exits lead here from the start room.";
  // Escaped once, after everything is joined, so the line breaks and the description are treated
  // alike and nothing is escaped twice.
  return XmlEscaped(tip);
}

// Draws a short line for each stub of the room with its mark just past the outer end.
void WriteStubs(std::ostream& out, const MapCell& cell) {
  for (const MapStub& stub : ExitStubs(cell)) {
    const GridSpot step = CompassStep(stub.direction);
    const int x0 = X(stub.from.x);
    const int y0 = Y(stub.from.y);
    const int x1 = X(stub.to.x);
    const int y1 = Y(stub.to.y);
    out << "<line x1=\"" << x0 << "\" y1=\"" << y0 << "\" x2=\"" << x1 << "\" y2=\"" << y1 << "\" stroke=\""
        << MarkColour(stub.exit) << "\" stroke-width=\"1.6\"/>\n";
    // The text grows away from the box: rightwards from an east stub, leftwards from a west one,
    // and centred on a vertical one.
    const char* anchor = step.column > 0 ? "start" : step.column < 0 ? "end" : "middle";
    const int textX = x1 + 3 * step.column;
    // SVG places text by its baseline. With y1 = 100, a stub going up puts it at 98, above the
    // end; one going down at 111, leaving room for the letters below the end; a sideways one at
    // 104, about level with the line.
    const int textY = step.row < 0 ? y1 - 2 : step.row > 0 ? y1 + 11 : y1 + 4;
    out << "<text x=\"" << textX << "\" y=\"" << textY << "\" text-anchor=\"" << anchor
        << "\" font-size=\"11\" fill=\"" << MarkColour(stub.exit) << "\">" << MarkText(stub.exit, kSvgMarks)
        << "</text>\n";
  }
}

void WriteRoom(std::ostream& out, const MapCell& cell) {
  const MapPoint middle = MapLayout::Middle(cell.column, cell.row);
  // One lattice step before the middle is the box's near side. In column 0 that gives left = 12 +
  // 36 = 48 and right = 232.
  const int left = X(middle.x - 1);
  const int top = Y(middle.y - 1);
  const int right = left + kBoxWidth;
  out << "<g id=\"room-" << cell.room << "\">\n<title>" << Tooltip(cell) << "</title>\n";
  // Unreachable wins over dark for the fill, and also sets the red dashed border; the start room
  // is told by its thicker border.
  out << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << kBoxWidth << "\" height=\""
      << kBoxHeight << "\" rx=\"5\" fill=\""
      << (cell.unreachable ? "#fbe4e4"
          : cell.dark      ? "#555"
                           : "#fffdf4")
      << "\" stroke=\"" << (cell.unreachable ? kFaultColour : kLineColour) << "\" stroke-width=\""
      << (cell.start ? 3 : 1.4) << "\"" << (cell.unreachable ? " stroke-dasharray=\"6 3\"" : "") << "/>\n";
  out << "<text x=\"" << left + 6 << "\" y=\"" << top + 13 << "\" font-size=\"11\" font-weight=\"bold\">"
      << cell.room << (cell.start ? " start" : "") << "</text>\n";
  // A dark room hides its label here, but its tooltip still holds the description.
  out << "<text x=\"" << left + kBoxWidth / 2 << "\" y=\"" << top + 33
      << "\" font-size=\"12.5\" text-anchor=\"middle\">" << (cell.dark ? "(dark)" : Utf8(cell.label))
      << "</text>\n";
  // Up and down share the top line with the number, so that the label has the box's width.
  std::string marks;
  // Collects the marks as ready markup, so they are written later without escaping. The blank goes
  // only before a second mark.
  for (const int direction : {kUpExit, kDownExit}) {
    const MapExit& exit = cell.exits[static_cast<std::size_t>(direction)];
    if (exit.mark == ExitMark::None) continue;
    marks += "<tspan fill=\"" + std::string(MarkColour(exit)) + "\">" + (marks.empty() ? "" : " ") +
             (direction == kUpExit ? "\xE2\x96\xB2 " : "\xE2\x96\xBC ") + MarkText(exit, kSvgMarks) +
             "</tspan>";
  }
  if (!marks.empty()) {
    out << "<text x=\"" << right - 6 << "\" y=\"" << top + 13 << "\" font-size=\"11\" text-anchor=\"end\">"
        << marks << "</text>\n";
  }
  out << "</g>\n";
}

// Level 0 has no caption. Others read like "Level +1 (up from 12)"; below 0 a minus sign is
// written before the absolute value, and the part in brackets is left out when `reachedFrom` is 0.
void WriteCaption(std::ostream& out, const MapBlock& block) {
  if (block.level == 0) return;
  out << "<text x=\"" << X(kLatticePitch * block.column + kNearSide) << "\" y=\""
      << Y(kLatticePitch * block.row) - 2 << "\" font-size=\"12\" font-style=\"italic\" fill=\"#555\">Level "
      << (block.level > 0 ? "+" : "\xE2\x88\x92") << std::abs(block.level);
  if (block.reachedFrom != 0) {
    out << " (" << (block.level > 0 ? "up" : "down") << " from " << block.reachedFrom << ")";
  }
  out << "</text>\n";
}

}  // namespace

// Works in one pass, so the ampersands it adds are not escaped again: "a<b" gives "a&lt;b". UTF-8
// passes through whole, as bytes of its longer sequences never equal these ASCII characters.
std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      // As a reference the line break also survives in an attribute, where XML turns a raw one
      // into a blank.
      case '\n':
        escaped += "&#10;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// `startRoom` serves only the legend; the start mark itself comes from the cells.
std::string MapSvg(const MapLayout& layout, std::string_view title, int startRoom) {
  // The extra gutter leaves space for lanes beyond the last column, as kGutterY does below the
  // last row. Three columns give 24 + 660 + 36 = 720; two rows give 12 + 36 + 152 + 32 + 64 = 296.
  const int width = 2 * kMargin + layout.columns * kPitchX + kGutterX;
  const int height = kMargin + kTitleHeight + layout.rows * kPitchY + kGutterY + kLegendHeight;
  std::ostringstream out;
  // The marker's reference point (10,5) is its tip, so an arrow ends exactly on the path's last
  // point, turned along its last segment.
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width << "\" height=\""
      << height << "\" viewBox=\"0 0 " << width << " " << height
      << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n"
      << "<title>" << Utf8(title) << "</title>\n"
      << "<defs><marker id=\"one-way\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"7\" "
         "markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" fill=\""
      << kLineColour << "\"/></marker></defs>\n"
      << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"#ffffff\"/>\n"
      << "<text x=\"" << kMargin << "\" y=\"" << kMargin + 18 << "\" font-size=\"18\" font-weight=\"bold\">"
      << Utf8(title) << "</text>\n";
  for (const MapBlock& block : layout.blocks) WriteCaption(out, block);
  for (const MapConnection& connection : layout.connections) WriteConnection(out, connection);
  // Boxes come after the connections and their own stubs, so a line that reaches a box is covered
  // inside it.
  for (const MapCell& cell : layout.cells) {
    WriteStubs(out, cell);
    WriteRoom(out, cell);
  }
  // Counted up from the bottom edge: a height of 296 puts the two lines at 250 and 266.
  const int legend = height - kLegendHeight + 18;
  out << "<text x=\"" << kMargin << "\" y=\"" << legend << "\" font-size=\"11\" fill=\"#555\">"
      << "Lines join exits that lead both ways; an arrow marks a one-way exit. \xE2\x96\xB2 N and "
         "\xE2\x96\xBC N: "
         "up and down lead to room N, which stands apart, captioned with its level.</text>\n"
      << "<text x=\"" << kMargin << "\" y=\"" << legend + 16 << "\" font-size=\"11\" fill=\"#555\">"
      << "Dashed red: no exits lead there from the start room (" << startRoom
      << "). Red N?: an exit to a room that does not exist. \xE2\x86\xBA: an exit back into the same room."
      << "</text>\n</svg>\n";
  return out.str();
}

}  // namespace talework::tool
