// The terminal's map (F3): the drawing under its title with the player's room described,
// the part around the player's room shown first on a terminal too small for it, ASCII where
// the terminal has no UTF-8, and a terminal of any size survived.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontends/TerminalMapView.h"
#include "map/MapLayout.h"

namespace talework {
namespace {

// Rooms 1 to `count` in a line from west to east, the player in `here`, all visited.
std::shared_ptr<const MapLayout> Line(int count, int here) {
  RoomGraph graph;
  graph.startRoom = 1;
  graph.rooms.resize(1);
  for (int room = 1; room <= count; ++room) {
    MapRoom entry;
    entry.text = "*Room " + std::to_string(room);
    if (room > 1) entry.exits[kWestExit] = room - 1;
    if (room < count) entry.exits[kEastExit] = room + 1;
    graph.rooms.push_back(entry);
  }
  RoomSet visited;
  for (int room = 1; room <= count; ++room) visited.Add(room);
  return std::make_shared<const MapLayout>(LayOutPlayerMap(graph, visited, RoomSet{}, here));
}

std::string Text(const TerminalFrame& frame) {
  std::string text;
  for (int row = 0; row < frame.rows; ++row) text += frame.RowText(row) + "\n";
  return text;
}

TEST(TerminalMapViewTest, ShowsTheMapUnderItsTitleWithThePlayersRoomDescribed) {
  TerminalMapView view;
  view.Show(Line(3, 2));
  const TerminalFrame frame = view.Compose(TerminalLook{24, 80, 8, true});
  const std::string text = Text(frame);
  EXPECT_NE(frame.RowText(0).find("Map of the rooms you have been in"), std::string::npos) << text;
  EXPECT_TRUE(frame.At(0, 0).inverse);
  EXPECT_NE(text.find("┌2@"), std::string::npos) << text;
  EXPECT_NE(text.find("┌3─"), std::string::npos) << text;
  EXPECT_NE(frame.RowText(22).find("You are here. Room 2."), std::string::npos) << text;
}

TEST(TerminalMapViewTest, ALargeMapShowsThePlayersRoomFirstAndMoves) {
  TerminalMapView view;
  view.Show(Line(12, 10));
  const TerminalLook look{24, 80, 8, true};
  const std::string first = Text(view.Compose(look));
  EXPECT_NE(first.find("┌10@"), std::string::npos) << first;
  EXPECT_EQ(first.find("┌1─"), std::string::npos) << first;
  const std::uint64_t revision = view.Revision();
  for (int i = 0; i < 40; ++i) view.Move(-8, 0);  // far past the west edge: it stops there
  EXPECT_NE(view.Revision(), revision);
  const std::string west = Text(view.Compose(look));
  EXPECT_NE(west.find("┌1─"), std::string::npos) << west;
  EXPECT_EQ(west.find("┌10@"), std::string::npos) << west;
  view.Move(8, 0);
  EXPECT_NE(Text(view.Compose(look)), west);  // one step east of the edge, not forty
}

TEST(TerminalMapViewTest, ATerminalWithoutUtf8GetsAsciiAndAnySizeIsSurvived) {
  TerminalMapView view;
  view.Show(Line(4, 1));
  const TerminalFrame ascii = view.Compose(TerminalLook{24, 80, 0, false});
  for (const TerminalCell& cell : ascii.cells) EXPECT_LT(cell.glyph, 0x80U) << Text(ascii);
  EXPECT_NE(Text(ascii).find("+1@"), std::string::npos) << Text(ascii);
  for (const auto& [rows, columns] : {std::pair{0, 0}, {1, 1}, {3, 5}, {2, 200}, {200, 2}}) {
    const TerminalFrame frame = view.Compose(TerminalLook{rows, columns, 8, true});
    EXPECT_EQ(frame.cells.size(), static_cast<std::size_t>(rows * columns));
  }
  TerminalMapView empty;
  empty.Show(std::make_shared<const MapLayout>());
  EXPECT_NE(Text(empty.Compose(TerminalLook{})).find("No room seen yet."), std::string::npos);
}

}  // namespace
}  // namespace talework
