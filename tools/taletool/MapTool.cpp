/*
 * Reads a database file, turns its image into a room graph, lays the graph out and draws the
 * layout in the wanted format. Each step feeds the next, and the first that fails returns at once
 * with an exit status and a message in place of the drawing: the usage status for an unreadable
 * file, the faults status for contents that cannot be used.
 */
#include "taletool/MapTool.h"

#include <filesystem>

#include "base/MessageText.h"
#include "map/ExitLinks.h"
#include "map/MapLayout.h"
#include "map/MapText.h"
#include "map/RoomGraph.h"
#include "map/RoomLabel.h"
#include "taletool/DatImage.h"
#include "taletool/MapDot.h"
#include "taletool/MapSvg.h"
#include "taletool/TaleTool.h"
#include "taletool/ToolFiles.h"
#include "world/DatabaseLoader.h"

namespace talework::tool {

MapDrawing DrawDatabaseMap(const std::string& input, const std::string& format) {
  const SourceFile file = ReadInputFile(input, kMaxDatabaseBytes);
  if (!file.text) return {kExitUsage, {}, "cannot read " + QuotedForMessage(input) + ": " + file.why};
  DatImage image;
  try {
    image = ReadDatImage(std::filesystem::path(input).filename().string(), *file.text);
  } catch (const DatabaseError& error) {
    return {kExitFaults, {}, error.what()};
  }
  // Tested before the graph is built, so that the layout gets no more than kMaxRoom rooms.
  if (Last(image.Rooms) > kMaxRoom) {
    return {kExitFaults,
            {},
            QuotedForMessage(input) + ": " + std::to_string(Last(image.Rooms)) +
                " rooms, more than the engine's " + std::to_string(kMaxRoom) +
                " (taletool check names the fault)"};
  }
  const RoomGraph graph = RoomsOf(image);
  const MapLayout layout = LayOutWholeMap(graph);
  if (format == "dot") {
    RoomSet all;
    for (int room = 1; room <= graph.LastRoom(); ++room) all.Add(room);
    return {kExitOk, MapDot(layout, LinkExits(graph, all), image.AdventureTitle), {}};
  }
  if (format == "text") {
    return {kExitOk, MapText(layout, {.labelWidth = static_cast<int>(kRoomLabelMax)}), {}};
  }
  // Reached for every format other than dot and text.
  return {kExitOk, MapSvg(layout, image.AdventureTitle, graph.startRoom), {}};
}

}  // namespace talework::tool
