// The player's map as the page gets it: the rooms, exits, lines and levels of the layout,
// the texts in UTF-8 and escaped as JSON strings.

#include <gtest/gtest.h>

#include <string>

#include "frontends/PlayerMapJson.h"
#include "map/MapFixture.h"

namespace talework {
namespace {

TEST(PlayerMapJsonTest, WritesTheLayoutWithItsTextsEscaped) {
  RoomGraph graph = test::Geography({"e2 u3", "w1", "d1"});
  graph.rooms[1].text = "*A \"quoted\" hall\\annexe \x81";  // code page 437: u with diaeresis
  RoomSet visited;
  for (const int room : {1, 3}) visited.Add(room);
  const std::string json = PlayerMapJson(LayOutPlayerMap(graph, visited, RoomSet{}, 1));
  EXPECT_EQ(json.rfind("{\"columns\":", 0), 0u) << json;
  EXPECT_NE(json.find(R"("label":"\"quoted\" hall\\annexe )"
                      "\xC3\xBC\""),
            std::string::npos)
      << json;
  // North to down: none, none, an open stub east (room 2 unvisited), none, up to 3, none.
  EXPECT_NE(json.find(R"("here":true,"exits":[[0,0],[0,0],[2,0],[0,0],[1,3],[0,0]])"), std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("room":3,)"), std::string::npos) << json;
  EXPECT_EQ(json.find(R"("room":2,)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("lines":[])"), std::string::npos) << json;  // up and down are marks
  EXPECT_NE(json.find(R"("levels":[{"column":)"), std::string::npos) << json;
  EXPECT_EQ(json.back(), '}');
}

}  // namespace
}  // namespace talework
