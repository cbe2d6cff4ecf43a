// Names and values quoted in messages: control bytes escaped, UTF-8 text kept, long values cut.

#include "base/MessageText.h"

#include <gtest/gtest.h>

namespace talework {
namespace {

TEST(MessageTextTest, QuotesWithEveryControlByteEscaped) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  const Case cases[] = {
      {"ADV01.DAT", "\"ADV01.DAT\""},
      {"", "\"\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\x1b]2;title\x07", "\"\\e]2;title\\x07\""},
      {"line\nnext\r\ttab", "\"line\\nnext\\r\\ttab\""},
      {std::string("nul\0del\x7f", 8), "\"nul\\x00del\\x7F\""},
      {"raw \x9b"
       "31m",
       "\"raw \\x9B31m\""},  // a raw 8-bit CSI
      {"utf8 \xc2\x9b"
       "31m",
       "\"utf8 \\u009B31m\""},  // the same, encoded in UTF-8
      {"Caf\xc3\xa9 \xc3\x80 \xe2\x82\xac", "\"Caf\xc3\xa9 \xc3\x80 \xe2\x82\xac\""},  // UTF-8 text stays
      {"\xc3", "\"\xc3\""},                    // a lone lead byte is no control
      {"\xe0\x80\x9b", "\"\xe0\\x80\\x9B\""},  // an overlong form is no UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedForMessage(c.text), c.quoted) << c.quoted;
}

TEST(MessageTextTest, CutsLongValuesAndEscapesWholeLinesWithoutQuotes) {
  EXPECT_EQ(QuotedForMessage(std::string(kMessageQuoteMax, 'x')),
            "\"" + std::string(kMessageQuoteMax, 'x') + "\"");
  EXPECT_EQ(
      QuotedForMessage(std::string(100000, '\x1b')), "\"" + [] {
        std::string escapes;
        for (std::size_t i = 0; i < kMessageQuoteMax; ++i) escapes += "\\e";
        return escapes;
      }() + "...\"");
  EXPECT_EQ(EscapedForTerminal("talework: \"a\\b\" \x1b[2J"), "talework: \"a\\b\" \\e[2J");
  EXPECT_FALSE(NeedsTerminalEscapes("plain \xc3\xa9 text"));
  EXPECT_TRUE(NeedsTerminalEscapes("\xc2\x85"));
}

}  // namespace
}  // namespace talework
