// `taletool map`: the SVG is well-formed XML holding every room, the DOT every room and
// exit; the output never replaces the database, and bad databases are refused.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "screen/Cp437.h"
#include "support/DatabaseText.h"
#include "support/TestEngine.h"
#include "tool/ToolTestSupport.h"

namespace talework::tool {
namespace {

using test::RunTool;
using test::ToolRun;

// The faults of an XML document, the first only: elements that do not nest, text or
// attribute values with a bare "<" or "&", entity references XML does not know, bytes that
// are not UTF-8. Enough to catch what a writer that forgets to escape produces.
std::string XmlFault(const std::string& xml) {
  std::vector<std::string> open;
  static const std::regex tag(R"(<(/?)([A-Za-z][\w:-]*)((?:\s+[\w:-]+="[^"<]*")*)\s*(/?)>)");
  static const std::regex entity(R"(&(amp|lt|gt|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);)");
  std::size_t pos = xml.rfind("?>", 100);
  if (xml.rfind("<?xml ", 0) != 0 || pos == std::string::npos) return "no XML declaration";
  pos += 2;
  while (pos < xml.size()) {
    const std::size_t next = xml.find('<', pos);
    const std::string text = xml.substr(pos, next - pos);
    for (std::size_t amp = text.find('&'); amp != std::string::npos; amp = text.find('&', amp + 1)) {
      if (!std::regex_search(text.substr(amp), entity, std::regex_constants::match_continuous)) {
        return "a bare & in " + text;
      }
    }
    if (next == std::string::npos) break;
    std::smatch match;
    const std::string rest = xml.substr(next, 2000);
    if (!std::regex_search(rest, match, tag, std::regex_constants::match_continuous)) {
      return "a malformed tag at " + rest.substr(0, 60);
    }
    const std::string attributes = match[3];
    for (std::size_t amp = attributes.find('&'); amp != std::string::npos;
         amp = attributes.find('&', amp + 1)) {
      if (!std::regex_search(attributes.substr(amp), entity, std::regex_constants::match_continuous)) {
        return "a bare & in an attribute";
      }
    }
    if (match[1] == "/") {
      if (open.empty() || open.back() != match[2])
        return "</" + std::string(match[2]) + "> closes nothing open";
      open.pop_back();
    } else if (match[4] != "/") {
      open.push_back(match[2]);
    }
    pos = next + static_cast<std::size_t>(match.length(0));
  }
  if (!open.empty()) return "<" + open.back() + "> is not closed";
  for (std::size_t at = 0; at < xml.size();) {
    if (DecodeUtf8(xml, at) == kInvalidCodePoint) return "a byte that is not UTF-8";
  }
  return {};
}

// Three rooms and a fourth no exit reaches; a text with every character XML gives a meaning
// and a code page 437 letter; an exit to a room that does not exist.
talework::test::DatabaseText MapGame() {
  talework::test::DatabaseText game;
  game.title = "A & B <map>";
  game.messages.resize(56);
  game.messages[52] = "*<Kings> & \"queens\" \x82t\x82";
  game.messages[53] = "yard";
  game.messages[54] = "*The tower top";
  game.messages[55] = "*A sealed crypt";
  game.rooms = {talework::test::RoomRow{},
                {{0, 0, 2, 0, 3, 0}, 128},  // east to the yard, up to the tower
                {{0, 0, 0, 1, 0, 0}, 129},
                {{0, 0, 0, 0, 0, 1}, 130},
                {{0, 77, 0, 0, 0, 0}, 131}};  // south to no room
  return game;
}

TEST(TaleToolMapTest, SvgIsWellFormedAndShowsEveryRoom) {
  talework::test::TempDir dir;
  dir.Write("ADV01.DAT", MapGame().Text());
  const std::string database = (dir.Path() / "ADV01.DAT").string();
  const ToolRun run = RunTool({"map", database, "-o", (dir.Path() / "map.svg").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = dir.Read("map.svg");
  EXPECT_EQ(XmlFault(svg), "");
  for (int room = 1; room <= 4; ++room) {
    EXPECT_NE(svg.find("<g id=\"room-" + std::to_string(room) + "\">"), std::string::npos) << room;
  }
  EXPECT_EQ(svg.find("room-5"), std::string::npos);
  EXPECT_NE(svg.find(">&lt;Kings&gt; &amp; &quot;queens&quot; \xC3\xA9t\xC3\xA9</text>"), std::string::npos);
  EXPECT_NE(svg.find("<title>A &amp; B &lt;map&gt;</title>"), std::string::npos);
  // The crypt: unreachable, dashed; its exit south to a room that does not exist.
  const std::size_t crypt = svg.find("<g id=\"room-4\">");
  EXPECT_NE(svg.find("stroke-dasharray", crypt), std::string::npos);
  EXPECT_NE(svg.find("77?"), std::string::npos);
  EXPECT_EQ(svg.find("stroke-dasharray", svg.find("<g id=\"room-1\">")), svg.find("stroke-dasharray", crypt));
  // The checker catches what an unescaped text would give.
  EXPECT_NE(XmlFault("<?xml version=\"1.0\"?>\n<svg><text>a & b</text></svg>"), "");
  EXPECT_NE(XmlFault("<?xml version=\"1.0\"?>\n<svg><text>a <b></text></svg>"), "");
}

TEST(TaleToolMapTest, DotHasEveryRoomAndExit) {
  talework::test::TempDir dir;
  dir.Write("ADV01.DAT", MapGame().Text());
  const ToolRun run = RunTool({"map", (dir.Path() / "ADV01.DAT").string(), "-f", "dot"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& dot = run.out;
  EXPECT_EQ(dot.rfind("digraph \"A & B <map>\" {\n", 0), 0u) << dot;
  EXPECT_EQ(dot.substr(dot.size() - 2), "}\n");
  for (int room = 1; room <= 4; ++room)
    EXPECT_NE(dot.find("  r" + std::to_string(room) + " [label="), std::string::npos);
  EXPECT_NE(dot.find("\\\"queens\\\""), std::string::npos);  // quotes escaped in DOT strings
  EXPECT_NE(dot.find("r1 -> r2 [taillabel=\"e\", headlabel=\"w\", dir=none]"), std::string::npos) << dot;
  EXPECT_NE(dot.find("r1 -> r3 [taillabel=\"u\", headlabel=\"d\", dir=none, style=dashed]"),
            std::string::npos);
  EXPECT_NE(dot.find("r4 -> bad4_s"), std::string::npos);
  std::size_t edges = 0;
  for (std::size_t at = dot.find(" -> "); at != std::string::npos; at = dot.find(" -> ", at + 1)) ++edges;
  EXPECT_EQ(edges, 3u);
}

TEST(TaleToolMapTest, RefusesBadInputAndKeepsTheDatabase) {
  talework::test::TempDir dir;
  const auto at = [&dir](const std::string& name) { return (dir.Path() / name).string(); };
  const std::string game = MapGame().Text();
  dir.Write("ADV01.DAT", game);
  dir.Write("BAD.DAT", game.substr(0, game.size() / 2));
  talework::test::DatabaseText huge = MapGame();
  huge.rooms.resize(151);
  dir.Write("HUGE.DAT", huge.Text());
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  } cases[] = {
      {{"map", at("ADV01.DAT"), "-o", at("ADV01.DAT")}, 2, "will not write"},
      {{"map", at("ADV01.DAT"), "-f", "png"}, 2, "--format"},
      {{"map", at("MISSING.DAT")}, 2, "cannot read"},
      {{"map", at("BAD.DAT"), "-o", at("bad.svg")}, 1, "BAD.DAT"},
      {{"map", at("HUGE.DAT"), "-o", at("huge.svg")}, 1, "150 rooms, more than the engine's 100"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments[1] << ": " << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  EXPECT_EQ(dir.Read("ADV01.DAT"), game);
  EXPECT_FALSE(std::filesystem::exists(at("bad.svg")));
}

}  // namespace
}  // namespace talework::tool
