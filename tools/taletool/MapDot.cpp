/*
 * Writes a laid out map as DOT text, with nodes taken from the layout's cells and edges from the
 * list of links. The cells' positions are not used. WriteRoom adds the exits that no link covers,
 * so nodes and edges refer to each other only through ids such as r12.
 */
#include "taletool/MapDot.h"

#include <sstream>

#include "screen/Cp437.h"

namespace talework::tool {
namespace {

// A DOT quoted string of code page 437 `text`.
std::string Quoted(std::string_view text) {
  // Escaping follows the conversion to UTF-8; a quote left bare would end the DOT string early.
  std::string quoted = "\"";
  for (const char c : Cp437ToUtf8(text)) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// Indexed by direction number, so the order must match the exits of a cell.
constexpr std::string_view kShortNames[kDirectionCount] = {"n", "s", "e", "w", "u", "d"};

std::string_view Short(int direction) {
  return kShortNames[static_cast<std::size_t>(direction)];
}

void WriteRoom(std::ostream& out, const MapCell& cell) {
  out << "  r" << cell.room << " [label=" << Quoted(std::to_string(cell.room) + " " + cell.label)
      << ", tooltip=" << Quoted(cell.description);
  if (cell.start) out << ", penwidth=3";
  if (cell.unreachable) out << ", style=\"rounded,dashed,filled\", color=\"#bb0000\", fillcolor=\"#fbe4e4\"";
  out << "];\n";
  // Exits no link shows: to a room that does not exist, or back into the room.
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const MapExit& exit = cell.exits[static_cast<std::size_t>(direction)];
    if (exit.mark == ExitMark::Itself) {
      out << "  r" << cell.room << " -> r" << cell.room << " [taillabel=\"" << Short(direction) << "\"];\n";
    } else if (exit.mark == ExitMark::NoRoom) {
      // The id joins room and exit, as in bad12_n, so two such exits get separate nodes even when
      // they name the same number.
      out << "  bad" << cell.room << "_" << Short(direction) << " [label=\"" << exit.room
          << "?\", shape=plaintext, fontcolor=\"#bb0000\"];\n"
          << "  r" << cell.room << " -> bad" << cell.room << "_" << Short(direction) << " [taillabel=\""
          << Short(direction) << "\", color=\"#bb0000\"];\n";
    }
  }
}

}  // namespace

std::string MapDot(const MapLayout& layout, const std::vector<ExitLink>& links, std::string_view title) {
  std::ostringstream out;
  out << "digraph " << Quoted(title) << " {\n"
      << "  graph [label=" << Quoted(title) << ", labelloc=t, fontname=\"sans-serif\"];\n"
      << "  node [shape=box, style=rounded, fontname=\"sans-serif\"];\n"
      << "  edge [fontname=\"sans-serif\", fontsize=10];\n";
  for (const MapCell& cell : layout.cells) WriteRoom(out, cell);
  for (const ExitLink& link : links) {
    out << "  r" << link.from << " -> r" << link.to << " [taillabel=\"" << Short(link.fromDirection) << "\"";
    // A link both ways is one edge, labelled at each end and drawn without arrowheads.
    if (!link.OneWay()) out << ", headlabel=\"" << Short(link.toDirection) << "\", dir=none";
    // Up and down are dashed.
    if (!IsCompass(link.fromDirection)) out << ", style=dashed";
    out << "];\n";
  }
  out << "}\n";
  return out.str();
}

}  // namespace talework::tool
