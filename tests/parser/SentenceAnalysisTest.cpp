/*
 * Plays scripted lines through the tokeniser and the analysis, then compares the commands, the
 * replies, the moved word table and the debug dump with what is expected. Commands are compared as
 * the text Describe gives. Pronouns and AGAIN depend on earlier commands in the same engine, so
 * lines that build on each other are joined by a newline within one case.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "parser/Parser.h"
#include "parser/ParserFixture.h"

namespace talework {
namespace {

using test::ParserFixture;
using Commands = std::vector<std::string>;

// A new engine for each call keeps one case's nouns and last command from reaching the next.
Commands PlayLines(const std::string& lines) {
  ParserFixture f(lines);
  return test::Play(f.t.engine());
}

// A further noun with no preposition before it starts a new command with the same verb, so TAKE
// LAMP KEY SWORD becomes three commands. After WITH or USING further nouns join the With list
// instead, and after IN they are rejected.
TEST(SentenceAnalysisTest, RolesChainingAndTheWithList) {
  struct Case {
    const char* lines;
    Commands commands;
  };
  // A preposition before the first noun is reported as Prep, one after it as Partp. In the last
  // case twelve nouns follow WITH: the first ten fill the list, and the other two are left out
  // without a rejection.
  const Case cases[] = {
      {"take lamp", {"TAKE LAMP"}},
      {"TAKE LAMP KEY SWORD", {"TAKE LAMP", "TAKE KEY", "TAKE SWORD"}},
      {"TAKE LAMP QUICKLY KEY", {"TAKE LAMP Adverb=QUICKLY", "TAKE LAMP", "TAKE KEY"}},
      {"TAKE LAMP DROP KEY", {"TAKE LAMP", "DROP KEY"}},
      {"PUT LAMP IN BOX", {"PUT LAMP Partp=IN Noun2=BOX"}},
      {"PUT LAMP IN BOX KEY", {"PUT LAMP Partp=IN Noun2=BOX rejected"}},
      {"OPEN BOX WITH KEY LAMP", {"OPEN BOX Partp=WITH Noun2=KEY With=KEY,LAMP"}},
      {"OPEN BOX USING KEY", {"OPEN BOX Partp=USING Noun2=KEY With=KEY"}},
      {"OPEN BOX WITH KEY IN LAMP", {"OPEN BOX Partp=WITH Noun2=KEY With=KEY,LAMP"}},  // later preps ignored
      {"UNLOCK BOX KEY", {"UNLOCK BOX Partp=WITH Noun2=KEY With=KEY"}},                // the "*" verb
      {"UNLOCK BOX KEY LAMP", {"UNLOCK BOX Partp=WITH Noun2=KEY With=KEY,LAMP"}},
      {"UNLOCK BOX IN KEY", {"UNLOCK BOX Partp=IN Noun2=KEY"}},  // a typed participle comes first
      {"LOOK IN BOX", {"LOOK BOX Prep=IN"}},
      {"LOOK IN BOX QUICKLY", {"LOOK BOX Prep=IN Adverb=QUICKLY"}},
      {"LOOK IN IN BOX", {"LOOK BOX Prep=IN rejected"}},
      {"TAKE LAMP QUICKLY SLOWLY", {"TAKE LAMP Adverb=QUICKLY rejected"}},
      {"PUT LAMP IN BOX IN", {"PUT LAMP Partp=IN Noun2=BOX rejected"}},
      {"! . ;", {"(empty)"}},
      {"FOO BAR", {"(empty) rejected"}},
      {"FOO TAKE LAMP", {"(empty) rejected"}},
      {"TAKE BRIGHT", {"TAKE BRIGHT"}},  // the noun, not the verb
      {"IT", {"(empty) rejected"}},
      {"TAKE IT", {"TAKE"}},  // no noun before: the pronoun leaves the role empty
      {"OPEN BOX WITH KEY LAMP SWORD BOX BRIGHT KEY LAMP SWORD BOX BRIGHT KEY LAMP",
       {"OPEN BOX Partp=WITH Noun2=KEY With=KEY,LAMP,SWORD,BOX,BRIGHT,KEY,LAMP,SWORD,BOX,BRIGHT"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayLines(c.lines), c.commands) << c.lines;
}

// IT and THEM stand for the second noun of the previous command if it had one, otherwise for its
// first. After OPEN BOX WITH KEY both mean KEY, so UNLOCK IT WITH IT THEM lists KEY twice.
TEST(SentenceAnalysisTest, PronounsAndRepetition) {
  struct Case {
    const char* lines;
    Commands commands;
  };
  // AGAIN brings back the whole command, With list included, and may be chained. It also repeats a
  // command that was rejected, and the repeat is then accepted as it stands.
  const Case cases[] = {
      {"LOOK LAMP\nTAKE IT", {"LOOK LAMP", "TAKE LAMP"}},
      {"PUT LAMP IN BOX\nOPEN IT", {"PUT LAMP Partp=IN Noun2=BOX", "OPEN BOX"}},  // the second noun first
      {"TAKE LAMP DROP IT", {"TAKE LAMP", "DROP LAMP"}},
      {"OPEN BOX WITH KEY\nUNLOCK IT WITH IT THEM",
       {"OPEN BOX Partp=WITH Noun2=KEY With=KEY", "UNLOCK KEY Partp=WITH Noun2=KEY With=KEY,KEY"}},
      {"TAKE LAMP AGAIN", {"TAKE LAMP", "TAKE LAMP"}},
      {"OPEN BOX WITH KEY LAMP\nAGAIN AGAIN",
       {"OPEN BOX Partp=WITH Noun2=KEY With=KEY,LAMP", "OPEN BOX Partp=WITH Noun2=KEY With=KEY,LAMP",
        "OPEN BOX Partp=WITH Noun2=KEY With=KEY,LAMP"}},
      {"TAKE LAMP\nAGAIN DROP KEY", {"TAKE LAMP", "TAKE LAMP", "DROP KEY"}},
      // A rejected line leaves what it had filled in for AGAIN and the pronouns.
      {"PUT LAMP IN BOX KEY\nOPEN IT", {"PUT LAMP Partp=IN Noun2=BOX rejected", "OPEN BOX"}},
      {"LOOK IN IN BOX\nAGAIN", {"LOOK BOX Prep=IN rejected", "LOOK BOX Prep=IN"}},
      // A line the tokeniser drops leaves the previous command.
      {"TAKE LAMP\nUSE KEY\nAGAIN", {"TAKE LAMP", "dropped", "TAKE LAMP"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayLines(c.lines), c.commands) << c.lines;
}

TEST(SentenceAnalysisTest, RepliesAndTheirLines) {
  struct Case {
    const char* lines;
    const char* replies;  // what follows the typed line and its blank row
  };
  // FOO BAR holds no second command, so nothing is reported as ignored. In FOO TAKE LAMP the verb
  // TAKE would begin one, and the extra reply says it was discarded.
  const Case cases[] = {
      {"FOO BAR", "I Don't know how to FOO something!\nI don't know what BAR means.\nTry again please.\n"},
      {"FOO TAKE LAMP",
       "I Don't know how to FOO something!\nTry again please.\nThe rest of your input was ignored.\n"},
      {"PUT LAMP IN BOX KEY SWORD",
       "I don't know what to do with KEY\nI don't know what to do with SWORD\nTry again please.\n"},
      // Given once, however many parts are too complex, and followed on its own line.
      {"LOOK IN INTO BOX QUICKLY SLOWLY",
       "Your sentence has too many elements for me to understand. Please try to\nsimplify it. Try again "
       "please.\n"},
  };
  for (const Case& c : cases) {
    ParserFixture f(std::string(c.lines) + "\n");
    test::Play(f.t.engine());
    // The closing prompt is part of the output because Play asks for another line before it finds
    // that the input has ended.
    EXPECT_EQ(f.t.Output(),
              "\nI WANT YOU TO " + std::string(c.lines) + "\n\n" + c.replies + "\nI WANT YOU TO\n");
  }
}

// The analysis rewrites the table itself: the verb is copied to word 1 and LAMP takes the place of
// QUICKLY, giving TAKE TAKE LAMP KEY. The next command starts at word 1, so it reads TAKE LAMP
// again and KEY then chains as a third.
TEST(SentenceAnalysisTest, ChainedWordsAreMovedForTheNextCommand) {
  ParserFixture f;
  const test::ParsedLine parsed = test::ParseLine(f.t.engine(), "TAKE LAMP QUICKLY KEY");
  EXPECT_EQ(parsed.nextCommandStart, 1);
  const auto& table = parsed.typed.WordTable;
  const Int16 expected[][2] = {{kClassVerb, 1}, {kClassVerb, 1}, {kClassNoun, 1}, {kClassNoun, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(table[i].WordClass, expected[i][0]) << i;
    EXPECT_EQ(table[i].WordIndex, expected[i][1]) << i;
  }
}

// Each word is dumped with its class and its index, so BOX: 2 4 is noun 4. The line after it gives
// the indexes that fill the command's roles, with 0 for an empty one.
TEST(SentenceAnalysisTest, DebugLevelDumpsTheCommand) {
  ParserFixture f("OPEN BOX WITH KEY LAMP\nAGAIN\n");
  f.t->settings.DebugLevel = 2;
  // Emptied before the echo is turned on, so the printer checks at the end see only what this play
  // sent.
  f.t.printer().text.clear();
  f.t->game.PrinterEcho = true;
  test::Play(f.t.engine());
  EXPECT_EQ(
      f.t.Output(),
      "\nI WANT YOU TO OPEN BOX WITH KEY LAMP\n\n OPEN BOX WITH KEY LAMP\n"
      "OPEN: 1 3 BOX: 2 4 WITH: 3 2 KEY: 2 2 LAMP: 2 1\n"
      "Verb: 3 Noun: 4 Prep: 0 Partp: 2 Noun2: 2 Adverb: 0 Withsz: 2\nWithlist: KEY LAMP\n"
      // The repeated command is dumped as it stands.
      "\nI WANT YOU TO AGAIN\n\n AGAIN\nAGAIN: 7 0\n"
      "Verb: 3 Noun: 4 Prep: 0 Partp: 2 Noun2: 2 Adverb: 0 Withsz: 2\nWithlist: KEY LAMP\n\nI WANT YOU TO\n");
  // The command dump goes to the screen only.
  EXPECT_EQ(f.t.printer().text.find("Verb:"), std::string::npos);
  // This line does reach the printer, which proves the echo was on and that the check above did
  // not pass for want of output.
  EXPECT_NE(f.t.printer().text.find("Withlist: KEY LAMP"), std::string::npos);
}

}  // namespace
}  // namespace talework
