/*
 * Tests how a noun shared by several items, here COIN, is settled: silently, by questions to the
 * player, or by rejecting the command. Most tests script the command and the answers as one input,
 * place the coins, and compare the parsed commands and the printed dialogue. Coin locations must
 * be set before the input is played, because they decide which coins are asked about and in what
 * order.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "parser/ParserFixture.h"

namespace talework {
namespace {

using test::ParserFixture;

constexpr Int16 kElsewhere = 2;  // a room the player is not in (the player is in room 1)
constexpr Int16 kHere = 1;

// The row as the output shows it, question and echoed answer together. An empty answer would leave
// "? " at the end, so that blank goes; blanks before an answer, as in "   y", stay.
std::string Ask(const char* coin, const char* answer) {
  std::string row = std::string("When you say COIN do you mean a ") + coin + " coin ? " + answer;
  if (row.back() == ' ') row.pop_back();  // rows are written without trailing blanks
  return row + "\n";
}

TEST(GenericNounTest, TheItemAtHandOrThePlayersChoice) {
  struct Case {
    const char* name;
    Int16 gold, silver, copper;  // the coins' locations
    const char* answers;
    const char* command;
    std::string questions;
  };
  // Answers count in either case, and blanks before them are ignored; an empty line or "maybe"
  // brings the same question again. In the fifth case silver and copper are present and both
  // refused, so gold, which is elsewhere, is offered last.
  const Case cases[] = {
      {"one carried, one elsewhere: taken silently", kCarried, kElsewhere, kNowhere, "", "TAKE GOLDCOIN", ""},
      {"one here", kElsewhere, kHere, kElsewhere, "", "TAKE SILVERCOIN", ""},
      {"two present: asked in item order", kHere, kCarried, kElsewhere, "n\nyes\n", "TAKE SILVERCOIN",
       Ask("gold", "n") + Ask("silver", "yes") + "Thank-you!\n"},
      {"other answers repeat the question", kHere, kCarried, kNowhere, "maybe\n\n   y\n", "TAKE GOLDCOIN",
       Ask("gold", "maybe") + Ask("gold", "") + Ask("gold", "   y") + "Thank-you!\n"},
      {"the present ones first, then the others", kElsewhere, kHere, kCarried, "N\nn\nY\n", "TAKE GOLDCOIN",
       Ask("silver", "N") + Ask("copper", "n") + Ask("gold", "Y") + "Thank-you!\n"},
      {"none present: asked about each", kNowhere, kElsewhere, kNowhere, "n\nn\nn\n", "TAKE rejected",
       Ask("gold", "n") + Ask("silver", "n") + Ask("copper", "n") + "I don't know what COIN means.\n" +
           "Try again please.\n"},
  };
  for (const Case& c : cases) {
    // The answers follow the command in the same input, so a question too many or too few would
    // shift what is read as the next command.
    ParserFixture f(std::string("TAKE COIN\n") + c.answers);
    f.t->state().SetLocation(1, c.gold);
    f.t->state().SetLocation(2, c.silver);
    f.t->state().SetLocation(3, c.copper);
    EXPECT_EQ(test::Play(f.t.engine()), std::vector<std::string>{c.command}) << c.name;
    EXPECT_EQ(f.t.Output(), "\nI WANT YOU TO TAKE COIN\n\n" + c.questions + "\nI WANT YOU TO\n") << c.name;
  }
}

// The second COIN starts afresh: gold, refused for the first noun, is offered again and accepted
// for the second, giving silver in gold.
TEST(GenericNounTest, TwoGenericWordsAskTwoSeries) {
  ParserFixture f("PUT COIN IN COIN\nn\ny\ny\n");
  f.t->state().SetLocation(1, kHere);
  f.t->state().SetLocation(2, kCarried);
  EXPECT_EQ(test::Play(f.t.engine()), std::vector<std::string>{"PUT SILVERCOIN Partp=IN Noun2=GOLDCOIN"});
  EXPECT_EQ(f.t.Output(), "\nI WANT YOU TO PUT COIN IN COIN\n\n" + Ask("gold", "n") + Ask("silver", "y") +
                              "Thank-you!\n" + Ask("gold", "y") + "Thank-you!\n\nI WANT YOU TO\n");
}

TEST(GenericNounTest, AnExactNounIsNeverTakenForAGenericName) {
  test::DatabaseText d = test::ParserVocabulary();
  d.nouns[10] = ",COPPERCOIN,COIN#,KEY#,";  // KEY is also noun 2 exactly
  ParserFixture f("TAKE KEY\n", d);
  EXPECT_EQ(test::Play(f.t.engine()), std::vector<std::string>{"TAKE KEY"});
  EXPECT_EQ(f.t.Output().find("When you say"), std::string::npos);
}

TEST(GenericNounTest, CandidatesBeyondTheTwentiethAreIgnored) {
  test::DatabaseText d = test::ParserVocabulary();
  d.nouns = {","};
  d.items = {test::ItemRow{}};
  // Noun i and item i belong together; the filler at index 0 keeps both lists counting from 1.
  for (int i = 1; i <= 25; ++i) {
    d.nouns.push_back(",COIN" + std::to_string(i) + ",COIN#,");
    d.items.push_back({"coin " + std::to_string(i), kNowhere, i});
  }
  d.items[25].location = kCarried;  // would be taken silently if it were a candidate
  std::string input = "TAKE COIN\n";
  // Exactly twenty refusals: a twenty-first question would swallow "TAKE COIN25" as its answer.
  // That command also shows that the limit leaves the coin's exact name usable.
  for (int i = 0; i < 20; ++i) input += "n\n";
  ParserFixture f(input + "TAKE COIN25\n", d);
  EXPECT_EQ(test::Play(f.t.engine()), (std::vector<std::string>{"TAKE rejected", "TAKE COIN25"}));
  const std::string out = f.t.Output();
  EXPECT_NE(out.find("do you mean coin 20 ? n\nI don't know what COIN means."), std::string::npos) << out;
}

TEST(GenericNounTest, TheInputEndingInAQuestionEndsTheProgram) {
  ParserFixture f("n\n");
  f.t->state().SetLocation(1, kHere);
  f.t->state().SetLocation(2, kHere);
  // Two coins are present but there is one answer, so the second question meets the end of the
  // input. Its text is already written when InputEnded is thrown, hence the last row without an
  // answer. Calling Tokenise directly keeps the prompt out of the output.
  EXPECT_THROW(Tokenise(f.t.engine(), "TAKE COIN"), InputEnded);
  EXPECT_EQ(f.t.Output(), Ask("gold", "n") + "When you say COIN do you mean a silver coin ?\n");
}

}  // namespace
}  // namespace talework
