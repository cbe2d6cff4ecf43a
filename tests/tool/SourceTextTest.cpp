// Texts between source and database: UTF-8 source and code page 437 bytes, double quotes
// inside texts, and what the database format cannot hold.

#include <gtest/gtest.h>

#include <memory>

#include "taletool/Decompiler.h"
#include "taletool/SourceText.h"
#include "tool/ToolTestSupport.h"
#include "world/DatabaseLoader.h"

namespace talework::tool {
namespace {

constexpr const char* kGame =
    "AdventureTitle \"TEXTS\"\n"
    "MaxCarry 4\n"
    "StartRoom 1\n"
    "room 0 -\n"
    "room 1 hall\n"
    "rule 1 any\n"
    "  do Nothing\n"
    "end\n";

CompileResult CompileMessage(const std::string& sourceText) {
  return test::SourceFiles{{{"game.tale", std::string(kGame) + "message 1 " + sourceText + "\n"}}}.Compile();
}

struct Travel {
  std::string bytes;   // the text in the database
  std::string source;  // the text as the decompiler writes it and the compiler reads it
};

TEST(SourceTextTest, TextsTravelBothWays) {
  const Travel cases[] = {
      {"plain words", "\"plain words\""},
      {"He said \"no\" twice", "\"He said \"\"no\"\" twice\""},
      {"\"", "\"\"\"\""},  // not storable, but quoted and read back alike
      {"A pint costs \x9C"
       "3",
       "\"A pint costs £3\""},
      {"\x82t\x82", "\"été\""},
      {"\x01 \x7F \xDB \xFF", "\"☺ ⌂ █ \xC2\xA0\""},
      {"tab\there", "\"tab\there\""},
      {"`quoted` \\back", "\"`quoted` \\back\""},
  };
  for (const Travel& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(QuotedText(c.bytes), c.source);
    if (c.bytes == "\"") continue;  // a lone double quote cannot be stored: see below
    const CompileResult compiled = CompileMessage(c.source);
    ASSERT_TRUE(compiled.image) << test::ErrorText(compiled);
    EXPECT_EQ(compiled.image->Messages[1], c.bytes);
    // The file the compiler writes gives the engine the same text.
    auto world = std::make_unique<World>();
    ParseDatabase("ADV01.DAT", WriteDatImage(*compiled.image), *world);
    EXPECT_EQ(world->db.Messages[1], c.bytes);
    EXPECT_NE(Decompile(*compiled.image, "ADV01.DAT").find("message 1 " + c.source + "\n"),
              std::string::npos);
  }
}

TEST(SourceTextTest, WordsTravelAsGlyphsToo) {
  const CompileResult compiled =
      test::SourceFiles{{{"game.tale", std::string(kGame) + "noun 0 -\nnoun cafe CAFÉ\n"}}}.Compile();
  ASSERT_TRUE(compiled.image) << test::ErrorText(compiled);
  EXPECT_EQ(compiled.image->NounWords[1], ",CAF\x90,");
  EXPECT_NE(Decompile(*compiled.image, "x").find("noun 1 caf CAFÉ\n"), std::string::npos);
}

TEST(SourceTextTest, RefusesWhatCannotBeStoredOrRead) {
  const struct {
    std::string source;
    std::string error;
  } cases[] = {
      {"\"a, \"\"b\"\"\"",
       "game.tale:9:11: error: a text with a double quote in it is stored without quotes"},
      {"\"\"\"b\"\" c\"", "game.tale:9:11: error: a text with a double quote in it is stored without quotes"},
      {"\" \"\"b\"\"\"", "game.tale:9:11: error: a text with a double quote in it is stored without quotes"},
      {"\"\"\"b\"\" \"", "game.tale:9:11: error: a text with a double quote in it is stored without quotes"},
      {"\"He said \"no\"\"", "game.tale:9:20: error: a blank must follow a text's closing double quote"},
      {"\"caf\xE9\"", "game.tale:9:15: error: the byte 233 does not begin a UTF-8 character"},
      {"\"a \xC3\"", "game.tale:9:14: error: the byte 195 does not begin a UTF-8 character"},
      {"\"5 \xE2\x82\xAC\"", "game.tale:9:14: error: the character U+20AC (€) has no place in code page 437"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const CompileResult compiled = CompileMessage(c.source);
    EXPECT_FALSE(compiled.image);
    ASSERT_EQ(compiled.errors.size(), 1u) << test::ErrorText(compiled);
    EXPECT_EQ(FormatDiagnostic(compiled.errors[0]).substr(0, c.error.size()), c.error);
  }
}

// The loader keeps double quotes in a text written bare; such a database decompiles and
// compiles back to the same file.
TEST(SourceTextTest, ABareTextWithDoubleQuotesComesBackByteForByte) {
  const CompileResult compiled =
      test::SourceFiles{{{"game.tale", std::string(kGame) + "message 1 \"He said \"\"no\"\" twice\"\n"
                                                            "item 1 - \"a \"\"lucky\"\" coin\" at 1\n"}}}
          .Compile();
  ASSERT_TRUE(compiled.image) << test::ErrorText(compiled);
  const std::string file = WriteDatImage(*compiled.image);
  EXPECT_NE(file.find("\r\nHe said \"no\" twice\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\na \"lucky\" coin,1,0,0\r\n"), std::string::npos);
  const std::string source = Decompile(ReadDatImage("ADV01.DAT", file), "ADV01.DAT");
  const CompileResult again = test::SourceFiles{{{"game.tale", source}}}.Compile();
  ASSERT_TRUE(again.image) << test::ErrorText(again) << source;
  EXPECT_EQ(WriteDatImage(*again.image), file);
}

}  // namespace
}  // namespace talework::tool
