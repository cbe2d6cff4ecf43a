/*
 * Generates the text of a playable game with its tables filled to their limits, and an action
 * table of a requested size. Rule lists are measured by assembling them, which lets the filler end
 * at exactly the wanted number of integers. The database builder puts such a table beside words,
 * messages, rooms and items made from their index numbers, so flag, message and verb numbers in
 * the rules must agree with those lists.
 */
#include "CapacityAdventure.h"

#include <stdexcept>

#include "world/World.h"

namespace talework::bench {
namespace {

using test::Cmd;
using test::Cond;
using test::Msg;
using test::Rule;

constexpr int kStartedFlag = 1;
constexpr int kWelcomeMessage = 1;

std::vector<Rule> AutomaticRules(int count) {
  std::vector<Rule> rules;
  if (count <= 0) return rules;
  // Setting flag 1 keeps the opening from running again, and the room-changed flag set with it
  // makes the rule below describe the first room.
  rules.push_back(Rule{.verb = 0,
                       .noun = 100,
                       .conditions = {Cond("FlagClear", kStartedFlag)},
                       .commands = {Msg(kWelcomeMessage), Cmd("Special", 1, 0), Cmd("SetFlag", kStartedFlag),
                                    Cmd("SetFlag", kRoomChangedFlag)}});
  if (count >= 2) {
    rules.push_back(Rule{.verb = 0,
                         .noun = 100,
                         .conditions = {Cond("FlagSet", kRoomChangedFlag)},
                         .commands = {Cmd("Look"), Cmd("ClearFlag", kRoomChangedFlag)}});
  }
  // Rules of every turn whose conditions do not hold: they cost their test, nothing more.
  for (int i = 2; i < count; ++i) {
    rules.push_back(Rule{.verb = 0,
                         .noun = 100,
                         .conditions = {Cond("FlagSet", 50 + i % 10), Cond("InRoom", 3 + i)},
                         .commands = {Msg(2 + i % 40), Cmd("ClearFlag", 50 + i % 10)}});
  }
  return rules;
}

// A rule for a verb nobody types, with the conditions and commands of an ordinary rule.
Rule OtherVerbRule(int i) {
  // Starting at verb 9 keeps these rules off the words LastRules answers. The remainder wraps the
  // verb after 192 rules: i = 191 gives 200, i = 192 gives 9 again.
  return Rule{.verb = 9 + i % 192,
              .noun = 1 + i % 200,
              .conditions = {Cond("Here", 1 + i % 128), Cond("FlagSet", 40)},
              .commands = {Msg(2 + i % 40), Cmd("SetFlag", 41)}};
}

std::vector<Rule> LastRules(bool lookPrints) {
  return {
      Rule{.verb = kEast, .conditions = {Cond("InRoom", 1)}, .commands = {Cmd("GotoRoom", 2)}},
      Rule{.verb = kWest, .conditions = {Cond("InRoom", 2)}, .commands = {Cmd("GotoRoom", 1)}},
      Rule{.verb = kInventory, .commands = {Cmd("Inventory")}},
      Rule{.verb = kLook, .commands = {lookPrints ? Cmd("Look") : Cmd("SetFlag", 41)}},
  };
}

std::size_t Size(const std::vector<Rule>& rules) {
  return test::Assemble(rules).size();
}

}  // namespace

std::vector<int> CapacityRules(int integers, int automatic, bool lookPrints) {
  std::vector<Rule> rules = AutomaticRules(automatic);
  const std::vector<Rule> last = LastRules(lookPrints);
  const std::size_t fixed = Size(rules) + Size(last);
  // The largest of these rules: the verb and the noun take two integers each from 128 on.
  const std::size_t largest = Size({OtherVerbRule(127)});
  // Space for one largest rule is demanded beyond the fixed ones, because the padded rule is added
  // even when the loop below adds none.
  if (fixed + largest > static_cast<std::size_t>(integers)) {
    throw std::invalid_argument("the rules do not fit in " + std::to_string(integers) + " integers");
  }
  std::size_t remaining = static_cast<std::size_t>(integers) - fixed;
  int i = 0;
  // A rule goes in only if the largest one would still fit after it, so the remainder stays at
  // least that big and the unsigned subtraction for the padding cannot wrap around.
  for (; remaining >= Size({OtherVerbRule(i)}) + largest; ++i) {
    remaining -= Size({OtherVerbRule(i)});
    rules.push_back(OtherVerbRule(i));
  }
  // One more rule takes up what is left: more conditions, and a message for an odd integer.
  Rule padded = OtherVerbRule(i);
  // A condition fills two integers and a message one: extra = 5 goes to 3, 1 and 0 with two
  // conditions and one message.
  for (std::size_t extra = remaining - Size({padded}); extra > 0;) {
    if (extra >= 2) {
      padded.conditions.push_back(Cond("FlagClear", 42));
      extra -= 2;
    } else {
      padded.commands.push_back(Msg(3));
      extra = 0;
    }
  }
  rules.push_back(padded);
  rules.insert(rules.end(), last.begin(), last.end());
  std::vector<int> table = test::Assemble(rules);
  // The padding assumes fixed sizes for a condition and a message; this check catches an encoding
  // that no longer agrees.
  if (table.size() != static_cast<std::size_t>(integers))
    throw std::logic_error("the table has the wrong size");
  return table;
}

test::DatabaseText CapacityAdventure() {
  test::DatabaseText d;
  d.title = "CAPACITY";
  d.maxCarry = 10;
  d.startRoom = 1;
  d.treasureRoom = 1;
  d.actions = CapacityRules(kMaxActionIndex + 1, 20);

  const auto number = [](int i) { return std::to_string(i); };
  d.verbs = {",",      ",NORTH,N,", ",SOUTH,S,", ",EAST,E,",     ",WEST,W,",
             ",UP,U,", ",DOWN,D,",  ",LOOK,L,",  ",INVENTORY,I,"};
  // The nine entries above take indexes 0 to 8 in step with CapacityVerb, so the first generated
  // word is VERB9. Reordering them would part EAST or LOOK from its rule.
  for (int i = static_cast<int>(d.verbs.size()); i <= kMaxVerb; ++i) {
    d.verbs.push_back(",VERB" + number(i) + ",DO" + number(i) + ",");
  }
  d.nouns = {","};
  for (int i = 1; i <= kMaxNoun; ++i) {
    d.nouns.push_back(",NOUN" + number(i) + ",THING" + number(i) + ",KIND" + number(i % 9) + "#,");
  }
  d.preps = {","};
  for (int i = 1; i <= kMaxPrep; ++i) d.preps.push_back(",PREP" + number(i) + ",");
  d.adverbs = {","};
  for (int i = 1; i <= kMaxAdverb; ++i) d.adverbs.push_back(",ADVERB" + number(i) + ",");
  d.substitutions = {","};
  for (int i = 1; i <= kMaxSubstitution; ++i) {
    d.substitutions.push_back(",PHRASE " + number(i) + " HERE,=VERB" + number(9 + i) + ",WORD" + number(i) +
                              ",");
  }

  d.messages = {"Robot",
                "Welcome to a world of full tables, where every list is as long as it can be and every "
                "room is a little different."};
  for (int i = static_cast<int>(d.messages.size()); i <= kMaxMessage; ++i) {
    // The minimum length cycles through 40, 80, 120, 160 and 200 characters. Message 12 needs 120:
    // its 11-character start and five 26-character phrases make 141.
    std::string text = "Message " + number(i) + ":";
    while (text.size() < 40 + static_cast<std::size_t>(i % 5) * 40) text += " the quick brown fox jumps";
    d.messages.push_back(text);
  }
  // Room texts are message codes from 128 on: entry n has code n + 76.
  for (int room = 1; room <= kMaxRoom; ++room) {
    // Room 1 replaces entry 53. The filler rules print entries 2 to 41 only, so they do not touch
    // the room texts.
    d.messages[static_cast<std::size_t>(52 + room)] =
        "bare room number " + number(room) + " of a long corridor";
  }
  d.rooms = {test::RoomRow{}};
  for (int room = 1; room <= kMaxRoom; ++room) {
    test::RoomRow row;
    row.exits[2] = room < kMaxRoom ? room + 1 : 0;  // east
    row.exits[3] = room > 1 ? room - 1 : 0;         // west
    row.textCode = 52 + room + 76;
    row.picture = room;
    d.rooms.push_back(row);
  }
  d.items = {test::ItemRow{}};
  // From item 7 on, the remainder gives rooms 3 to kMaxRoom, which leaves the first two rooms with
  // three items each.
  for (int item = 1; item <= kMaxItem; ++item) {
    // A few items in each of the first two rooms, the rest spread over the others.
    const int room = item <= 3 ? 1 : item <= 6 ? 2 : 3 + item % (kMaxRoom - 2);
    d.items.push_back(
        test::ItemRow{"thing number " + number(item), room, 1 + item % kMaxNoun, item == 1 ? 2 : 0});
  }
  d.objectPictures = {test::PictureRow{}};
  for (int i = 1; i <= kMaxObjectPicture; ++i) {
    d.objectPictures.push_back(test::PictureRow{1 + i % kMaxRoom, 1 + i % kMaxItem, 1 + i % 50});
  }
  d.spares.assign(kMaxSpareNumber + 1, 7);
  return d;
}

}  // namespace talework::bench
