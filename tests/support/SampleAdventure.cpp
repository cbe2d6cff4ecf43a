// "The Cottage": a small adventure in five rooms. A meadow before a locked cottage, a shed
// with a lamp and a brass key, a hallway with an iron key, a dark cellar with a locked chest
// of gold and a pit, and a place for the dead. Bring the gold back to the meadow to win.
//
// What it shows of the engine: the opening rules with the restore question, per-turn rules
// (darkness, describing the room when it changed, the win), movement through the room
// table with Rephrase and continuation rules, a dark room and a light source, a door and a
// chest opened with keys, two keys sharing the generic name KEY (and a rule that accepts
// any key through the generic-name test), TAKE over a with-list ("TAKE LAMP AND KEY") as a
// loop, a counter loop (WAIT), a death and GameOver, and saving.

#include "support/SampleAdventure.h"

#include <string>
#include <vector>

#include "support/RuleAssembler.h"

namespace talework::test {
namespace {

// Rooms; room 5, the last, is where the engine puts the dead.
constexpr int kMeadow = 1;
constexpr int kHall = 2;
constexpr int kCellar = 3;
constexpr int kShed = 4;

// Verbs. MOVE is the rules' own: "=" cannot be typed, so no player reaches it directly.
enum Verb {
  kNorth = 1,
  kSouth,
  kEast,
  kWest,
  kUp,
  kDown,
  kMove,
  kTake,
  kDrop,
  kOpen,
  kLook,
  kInventory,
  kWait,
  kSave,
  kQuit
};

// Nouns. KEY# is the class noun of the keys, used only by the rules.
enum Noun { kLampNoun = 1, kBrassKeyNoun, kIronKeyNoun, kDoorNoun, kChestNoun, kCoinsNoun, kAnyKeyNoun };

// Items.
enum Item { kLamp = 1, kBrassKey, kIronKey, kLockedDoor, kOpenDoor, kLockedChest, kOpenChest, kCoins };

// Prepositions: 2 and 3 open a with-list after the first noun.
constexpr int kWith = 2;

// Flags and variables of the adventure.
constexpr int kStartedFlag = 1;
constexpr int kTakenFlag = 20;     // set when a TAKE loop round found its item
constexpr int kDirectionVar = 25;  // the direction of a move, 0 north to 5 down
constexpr int kHereVar = 26;       // a copy of the current room
constexpr int kExitVar = 27;       // the exit in that direction
constexpr int kWordVar = 21;       // the noun a TAKE loop round is about

// The messages, numbered as they are added: message 0 is the name in the prompt.
class Messages {
 public:
  Messages() : texts_{"Pip"} {}
  int Add(const std::string& text) {
    texts_.push_back(text);
    return static_cast<int>(texts_.size()) - 1;
  }
  // Room texts are named by codes of 128 and up (entry + 76), so they come from entry 52 on.
  int AddRoomText(const std::string& text) {
    while (texts_.size() < 52) texts_.push_back("");
    return Add(text) + 76;
  }
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
};

struct Texts {
  Messages m;
  int welcome =
      m.Add("Welcome to the cottage, where gold is said to be hidden. Bring it out into the meadow!");
  int doorLocked = m.Add("The cottage door is locked.");
  int pit = m.Add("You stumble about in the dark and fall into a deep pit!");
  int noWay = m.Add("You can't go that way.");
  int nowCarry = m.Add("You now carry");
  int period = m.Add("\\.");  // steps back over the blank after the item
  int cannotTake = m.Add("You can't take that.");
  int dropped = m.Add("Dropped.");
  int notCarried = m.Add("You don't have that.");
  int doorOpens = m.Add("The brass key turns, and the door swings open.");
  int keyWrong = m.Add("That key does not fit this lock.");
  int needKey = m.Add("It is locked. You need the right key.");
  int alreadyOpen = m.Add("It is open already.");
  int chestOpens = m.Add("The iron key turns. The lid creaks open: gold coins glitter inside!");
  int cannotOpen = m.Add("You can't open that.");
  int wait = m.Add("You wait. The church clock strikes:");
  int dong = m.Add("Dong!");
  int won = m.Add("You have brought the gold out into the meadow. Well done!");
  int meadow = m.AddRoomText("meadow before a small cottage");
  int hall = m.AddRoomText("dusty hallway");
  int cellar = m.AddRoomText("*Down in a damp cellar");
  int shed = m.AddRoomText("garden shed");
  int limbo = m.AddRoomText("*Beyond the land of the living");
};

// An automatic rule that runs whenever its conditions hold (chance 100).
Rule Auto(std::vector<Piece> conditions, std::vector<Piece> commands) {
  return Rule{.verb = 0, .noun = 100, .conditions = conditions, .commands = commands};
}

// A rule with verb 0 and noun 0, which runs only as the continuation of the rule before it.
Rule Continuation(std::vector<Piece> conditions, std::vector<Piece> commands) {
  if (conditions.empty()) conditions = {Cond("Always")};
  return Rule{.verb = 0, .noun = 0, .conditions = conditions, .commands = commands};
}

void Add(std::vector<Rule>& rules, std::vector<Rule> more) {
  rules.insert(rules.end(), more.begin(), more.end());
}

// The opening rules and the rules of every turn; automatic rules come first in the table.
void AutomaticRules(std::vector<Rule>& rules, const Texts& t) {
  Add(rules, {
                 // The room's picture comes up with the welcome, before the offer of a saved game.
                 Auto({Cond("FlagClear", kStartedFlag)},
                      {Msg(t.welcome), Cmd("ShowRoomPictures"), Cmd("Special", 1, 0),
                       Cmd("SetFlag", kStartedFlag), Cmd("SetFlag", 34)}),
                 Auto({Cond("InRoom", kCellar)}, {Cmd("SetDark")}),
                 Auto({Logic("NegateOnce"), Cond("InRoom", kCellar)}, {Cmd("ClearDark")}),
                 Auto({Cond("FlagSet", 34)}, {Cmd("Look"), Cmd("ShowRoomPictures"), Cmd("ClearFlag", 34)}),
                 Auto({Cond("ItemInVarRoom", kCoins, 34)}, {Msg(t.won), Cmd("GameOver")}),
             });
}

// Each direction hands over to MOVE with the direction in a variable; MOVE looks up the
// exit in the room table, and its continuation rules refuse, kill or move the player.
void MovementRules(std::vector<Rule>& rules, const Texts& t) {
  for (int direction = kNorth; direction <= kDown; ++direction) {
    rules.push_back(
        Rule{.verb = direction,
             .commands = {Cmd("SetVar", direction - kNorth, kDirectionVar), Cmd("Rephrase", kMove, 0)}});
  }
  Add(rules,
      {
          Rule{.verb = kMove,
               .commands = {Cmd("CopyVar", 32, kHereVar), Cmd("GetExit", kExitVar, kHereVar, kDirectionVar),
                            Cmd("BeginContinue")}},
          Continuation({Cond("InRoom", kMeadow), Cond("VarIs", kDirectionVar, 0), Cond("Here", kLockedDoor)},
                       {Msg(t.doorLocked), Cmd("EndContinue")}),
          // In the dark without the lamp every way but up ends in the pit.
          Continuation({Cond("FlagSet", 15), Logic("NegateOnce"), Cond("Present", kLamp), Logic("NegateOnce"),
                        Cond("VarIs", kDirectionVar, 4)},
                       {Msg(t.pit), Cmd("ClearDark"), Cmd("Die"), Cmd("GameOver")}),
          Continuation({Cond("VarZero", kExitVar)}, {Msg(t.noWay), Cmd("EndContinue")}),
          Continuation({}, {Cmd("CopyVar", kExitVar, 32), Cmd("SetFlag", 34), Cmd("EndContinue")}),
      });
}

// TAKE runs a loop over the first noun and then the with-list ("TAKE LAMP AND KEY"): each
// round puts the noun in a variable, the item rules take what it names, and the last rule
// moves on to the next with-list entry and jumps back.
void TakeRules(std::vector<Rule>& rules, const Texts& t) {
  rules.push_back(Rule{.verb = kTake,
                       .match = {Partp(0, 0)},
                       .commands = {Cmd("SetVarWord", 998, kWordVar), Cmd("SetVar", 0, 44),
                                    Cmd("ClearFlag", kTakenFlag), Cmd("BeginLoop")}});
  const int takeable[][2] = {
      {kLamp, kLampNoun}, {kBrassKey, kBrassKeyNoun}, {kIronKey, kIronKeyNoun}, {kCoins, kCoinsNoun}};
  for (const auto& [item, noun] : takeable) {
    rules.push_back(Continuation({Cond("VarIs", kWordVar, noun), Cond("Here", item)},
                                 {Cmd("SetFlag", kTakenFlag), Cmd("GetItem", item), Msg(t.nowCarry),
                                  Cmd("PrintItemArticle", item), Msg(t.period)}));
  }
  Add(rules,
      {
          Continuation({Cond("FlagClear", kTakenFlag)}, {Msg(t.cannotTake)}),
          Continuation({Cond("VarAboveVar", 46, 44)}, {Cmd("AddVar", 1, 44), Cmd("SetVarWord", 997, kWordVar),
                                                       Cmd("ClearFlag", kTakenFlag), Cmd("EndLoop")}),
      });
}

void DropRules(std::vector<Rule>& rules, const Texts& t) {
  const int droppable[][2] = {
      {kLamp, kLampNoun}, {kBrassKey, kBrassKeyNoun}, {kIronKey, kIronKeyNoun}, {kCoins, kCoinsNoun}};
  for (const auto& [item, noun] : droppable) {
    rules.push_back(Rule{.verb = kDrop,
                         .noun = noun,
                         .conditions = {Cond("Carried", item)},
                         .commands = {Cmd("DropItem", item), Msg(t.dropped)}});
  }
  rules.push_back(Rule{.verb = kDrop, .commands = {Msg(t.notCarried)}});
}

// OPEN (or UNLOCK) the door WITH the brass key and the chest WITH the iron key. A wrong key
// is recognised by its generic name KEY.
void OpenRules(std::vector<Rule>& rules, const Texts& t) {
  const auto lock = [&](int noun, int locked, int open, int keyNoun, int key, std::vector<Piece> opening) {
    opening.push_back(Msg(noun == kDoorNoun ? t.doorOpens : t.chestOpens));
    Add(rules,
        {
            Rule{.verb = kOpen,
                 .noun = noun,
                 .match = {Partp(kWith, 0)},
                 .conditions = {Cond("Here", locked), Cond("NounIs", 999, keyNoun), Cond("Carried", key)},
                 .commands = opening},
            Rule{
                .verb = kOpen,
                .noun = noun,
                .match = {Partp(kWith, 0)},
                .conditions = {Cond("Here", locked), Logic("GenericWords"), Cond("NounIs", 999, kAnyKeyNoun)},
                .commands = {Msg(t.keyWrong)}},
            Rule{.verb = kOpen,
                 .noun = noun,
                 .match = {Partp(0, 0)},
                 .conditions = {Cond("Here", locked)},
                 .commands = {Msg(t.needKey)}},
            Rule{.verb = kOpen,
                 .noun = noun,
                 .match = {Partp(0, 0)},
                 .conditions = {Cond("Here", open)},
                 .commands = {Msg(t.alreadyOpen)}},
        });
  };
  lock(kDoorNoun, kLockedDoor, kOpenDoor, kBrassKeyNoun, kBrassKey,
       {Cmd("SwapItems", kLockedDoor, kOpenDoor)});
  lock(kChestNoun, kLockedChest, kOpenChest, kIronKeyNoun, kIronKey,
       {Cmd("SwapItems", kLockedChest, kOpenChest), Cmd("PutItem", kCoins, kCellar)});
  rules.push_back(Rule{.verb = kOpen, .match = {Partp(0, 0)}, .commands = {Msg(t.cannotOpen)}});
}

void OtherRules(std::vector<Rule>& rules, const Texts& t) {
  Add(rules, {
                 Rule{.verb = kLook, .commands = {Cmd("Look")}},
                 Rule{.verb = kInventory, .commands = {Cmd("Inventory")}},
                 Rule{.verb = kWait, .commands = {Msg(t.wait), Cmd("SetCounter", 3), Cmd("BeginLoop")}},
                 Continuation({Cond("CounterAbove", 0)}, {Msg(t.dong), Cmd("DecCounter"), Cmd("EndLoop")}),
                 Rule{.verb = kSave, .commands = {Cmd("SaveGame")}},
                 Rule{.verb = kQuit, .commands = {Cmd("GameOver")}},
             });
}

RoomRow Room(int north, int south, int east, int west, int up, int down, int textCode, int picture) {
  RoomRow row;
  const int exits[6] = {north, south, east, west, up, down};
  for (int d = 0; d < 6; ++d) row.exits[d] = exits[d];
  row.textCode = textCode;
  row.picture = picture;
  return row;
}

}  // namespace

DatabaseText SampleAdventure() {
  const Texts t;
  std::vector<Rule> rules;
  AutomaticRules(rules, t);
  MovementRules(rules, t);
  TakeRules(rules, t);
  DropRules(rules, t);
  OpenRules(rules, t);
  OtherRules(rules, t);

  DatabaseText d;
  d.title = "COTTAGE";
  d.maxCarry = 4;
  d.startRoom = kMeadow;
  d.treasureRoom = kMeadow;
  d.version = 100;
  d.actions = Assemble(rules);
  d.verbs = {",",       ",NORTH,N,",  ",SOUTH,S,", ",EAST,E,",      ",WEST,W,", ",UP,U,",        ",DOWN,D,",
             ",=MOVE,", ",TAKE,GET,", ",DROP,",    ",OPEN,UNLOCK,", ",LOOK,L,", ",INVENTORY,I,", ",WAIT,",
             ",SAVE,",  ",QUIT,"};
  d.nouns = {",",      ",LAMP,LANTERN,", ",BRASSKEY,KEY#,", ",IRONKEY,KEY#,",
             ",DOOR,", ",CHEST,",        ",COINS,GOLD,",    ",KEY#,"};
  d.rooms = {
      RoomRow{},
      Room(kHall, 0, kShed, 0, 0, 0, t.meadow, 1),
      Room(0, kMeadow, 0, 0, 0, kCellar, t.hall, 2),
      Room(0, 0, 0, 0, kHall, 0, t.cellar, 3),
      Room(0, 0, 0, kMeadow, 0, 0, t.shed, 4),
      Room(0, 0, 0, 0, 0, 0, t.limbo, 5),
  };
  d.messages = t.m.Texts();
  d.items = {
      ItemRow{"", 0, 0, 0},
      ItemRow{"lamp", kShed, kLampNoun, 2},  // attribute 2: a light source
      ItemRow{"brass key", kShed, kBrassKeyNoun, 0},
      ItemRow{"iron key", kHall, kIronKeyNoun, 0},
      ItemRow{"locked door", kMeadow, kDoorNoun, 0},
      ItemRow{"open door", 0, kDoorNoun, 0},
      ItemRow{"locked chest", kCellar, kChestNoun, 0},
      ItemRow{"open chest", 0, kChestNoun, 0},
      ItemRow{" gold coins", 0, kCoinsNoun, 0},  // a leading blank: no article
  };
  d.adverbs = {","};
  d.preps = {",", ",AT,", ",WITH,USING,", ",AND,"};
  d.substitutions = {",BRASS KEY,=BRASSKEY,IRON KEY,=IRONKEY,GOLD COINS,=COINS,", ",THE,A,AN,"};
  // The lamp's picture (B001) is drawn over every room it lies in.
  d.objectPictures = {PictureRow{kMeadow, kLamp, 1}, PictureRow{kHall, kLamp, 1},
                      PictureRow{kCellar, kLamp, 1}, PictureRow{kShed, kLamp, 1}};
  d.spares = {0};
  return d;
}

}  // namespace talework::test
