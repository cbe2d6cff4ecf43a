/*
 * Builds the test world as database text and loads it into a test engine. Changes to `d` take
 * effect at the next Load or LoadIntegers, which writes out the whole database again.
 */
#include "rules/RulesFixture.h"

#include "commands/Dispatch.h"

namespace talework::test {

RulesFixture::RulesFixture(const std::string& input) : t(input) {
  t.SetColumns(80);
  d.startRoom = 7;
  // Thirteen rows give rooms 1 to 12 their own numbers; row 0 is no room of the world.
  d.rooms.resize(13);
  for (int room = 1; room <= 12; ++room) d.rooms[static_cast<std::size_t>(room)].textCode = 128;
  d.messages.clear();
  for (int m = 0; m < 60; ++m) d.messages.push_back("m" + std::to_string(m));
  d.verbs = {",", ",GO,", ",TAKE,"};
  d.nouns = {",", ",LAMP,", ",KEY,"};
  // Item 1 carried, 2 here in room 7, 3 in room 12, 4 nowhere, 5 in room 7 with attributes 6.
  d.items = {ItemRow{"nothing", 0, 0, 0}, ItemRow{"lamp", -1, 1, 2}, ItemRow{"key", 7, 2, 0},
             ItemRow{"box", 12, 0, 0},    ItemRow{"coin", 0, 0, 0},  ItemRow{"gem", 7, 0, 6}};
}

void RulesFixture::Load(const std::vector<Rule>& rules) {
  LoadIntegers(Assemble(rules));
}

void RulesFixture::LoadIntegers(const std::vector<int>& actions) {
  d.actions = actions;
  t.Load(d.Text());
}

// Sets only the verb and noun, so a preposition, participle or adverb put into the command
// beforehand stays for the scan.
void RulesFixture::Scan(int verb, int noun) {
  command().Verb = static_cast<Int16>(verb);
  command().Noun = static_cast<Int16>(noun);
  ActionScan(t.engine(), ExecuteCommands);
}

}  // namespace talework::test
