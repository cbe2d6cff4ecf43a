/*
 * Walks a loaded database image table by table and collects findings as text. One checker object
 * borrows the image for a single run and appends to one list, so the order of the passes is the
 * order of the output. The pass over the rules decodes the action table and tests match items,
 * conditions and commands; it also notes the rooms that rules enter and whether Die is used. The
 * room search starts from those notes, so it has to come last.
 */
#include "taletool/Checker.h"

#include "base/MessageText.h"
#include "taletool/ArgKinds.h"
#include "taletool/Rule.h"
#include "taletool/SourceText.h"
#include "world/DatabaseLoader.h"

namespace talework::tool {
namespace {

using Severity = Finding::Severity;

std::string Row(std::string_view table, std::size_t row) {
  return std::string(table) + ", row " + std::to_string(row);
}

// A database text in a finding: as its source form shows it (the DOS glyphs), quoted with
// any control byte escaped.
std::string Shown(std::string_view text) {
  return QuotedForMessage(SourceGlyphs(text));
}

class Checker {
 public:
  explicit Checker(const DatImage& image) : db_(image) {}
  std::vector<Finding> Run();

 private:
  void Add(Severity severity, std::string place, std::string message) {
    findings_.push_back({severity, std::move(place), std::move(message)});
  }
  // Room 0 never counts as a room, so callers that accept 0 have to test for it first.
  bool RoomExists(long room) const { return room >= 1 && room <= Last(db_.Rooms); }
  bool MessageExists(long code) const {
    const int number = MessageNumber(static_cast<int>(code));
    return number >= 0 && number <= Last(db_.Messages);
  }
  std::string NoMessage(long code) const;

  void Capacities();
  void Header();
  void Vocabulary();
  void Rooms();
  void Items();
  void Rules();
  void CheckRule(const tool::Rule& rule, const std::string& place);
  void CheckMatch(const tool::Rule& rule, const std::string& place);
  void CheckConditions(const tool::Rule& rule, const std::string& place);
  void CheckCommands(const tool::Rule& rule, const std::string& place);
  void Arg(ArgShape shape, long value, const std::string& place, bool command);
  void Reachability();

  const DatImage& db_;
  std::vector<Finding> findings_;
  bool loopBegun_ = false;          // a BeginLoop stands in an earlier rule
  // Values go in untested, 997 to 999 included; Reachability drops those that are not rooms.
  std::vector<long> enteredRooms_;  // rooms the rules move the player to by a constant
  bool dies_ = false;
};

std::string Checker::NoMessage(long code) const {
  const int number = MessageNumber(static_cast<int>(code));
  if (number < 0)
    return "the code " + std::to_string(code) + " names no message (codes 52 to 127 are commands)";
  return "message " + std::to_string(number) + " (code " + std::to_string(code) +
         ") does not exist: the messages end at " + std::to_string(Last(db_.Messages));
}

// A capacity is the highest row number, not a row count: with a capacity of 10, a table of 11 rows
// (0 to 10) passes and one of 12 is an error.
void Checker::Capacities() {
  const auto check = [this](std::string_view name, int last, int capacity) {
    if (last > capacity) {
      Add(Severity::Error, "header",
          std::string(name) + " " + std::to_string(last) +
              " is beyond the engine's table, which holds rows 0 to " + std::to_string(capacity));
    }
  };
  check("LastItem", Last(db_.Items), kMaxItem);
  check("LastActionIndex", Last(db_.ActionTable), kMaxActionIndex);
  check("LastNoun", Last(db_.NounWords), kMaxNoun);
  check("LastVerb", Last(db_.VerbWords), kMaxVerb);
  check("LastRoom", Last(db_.Rooms), kMaxRoom);
  check("LastMessage", Last(db_.Messages), kMaxMessage);
  check("LastPrep", Last(db_.PrepWords), kMaxPrep);
  check("LastAdverb", Last(db_.AdverbWords), kMaxAdverb);
  check("LastSubstitution", Last(db_.Substitutions), kMaxSubstitution);
  check("LastObjectPicture", Last(db_.ObjectPictures), kMaxObjectPicture);
  check("LastSpareNumber", Last(db_.SpareNumbers), kMaxSpareNumber);
}

void Checker::Header() {
  if (!RoomExists(db_.StartRoom)) {
    Add(Severity::Error, "header",
        "StartRoom " + std::to_string(db_.StartRoom) + " is not a room (rooms 1 to " +
            std::to_string(Last(db_.Rooms)) + ")");
  }
  // TreasureRoom 0 passes unreported, and another bad number is only a warning, while a bad
  // StartRoom is an error.
  if (db_.TreasureRoom != 0 && !RoomExists(db_.TreasureRoom)) {
    Add(Severity::Warning, "header", "TreasureRoom " + std::to_string(db_.TreasureRoom) + " is not a room");
  }
}

void Checker::Vocabulary() {
  const auto table = [this](std::string_view name, const std::vector<std::string>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string& entry = entries[i];
      // The empty test has to come first, since front() and back() need at least one character.
      // `,GET,TAKE,` passes, `GET,TAKE` is an error, and a lone `,` passes because it is both the
      // first and the last character. Lower case is looked for only in a well-formed entry, so an
      // entry gets at most one finding.
      if (entry.empty() || entry.front() != ',' || entry.back() != ',') {
        Add(Severity::Error, Row(name, i),
            Shown(entry) + " is not a comma list (a comma, then each word followed by a comma)");
      } else if (entry.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
        Add(Severity::Warning, Row(name, i),
            Shown(entry) + " holds lower-case letters, which typed words never match");
      }
    }
  };
  table("verbs", db_.VerbWords);
  table("nouns", db_.NounWords);
  table("prepositions", db_.PrepWords);
  table("adverbs", db_.AdverbWords);
  table("substitutions", db_.Substitutions);
}

void Checker::Rooms() {
  for (std::size_t r = 1; r < db_.Rooms.size(); ++r) {
    const RoomEntry& room = db_.Rooms[r];
    for (int exit = 0; exit < kDirectionCount; ++exit) {
      if (room[exit] != 0 && !RoomExists(room[exit])) {
        Add(Severity::Error, Row("rooms", r),
            "the exit " + std::string(DirectionNames[exit]) + " leads to room " + std::to_string(room[exit]) +
                ", which does not exist");
      }
    }
    const int code = room[kRoomTextField];
    // Tested before MessageExists, because a code below 52 can name an existing message and would
    // pass there, yet it cannot serve as a room text.
    if (code < 128) {
      Add(Severity::Error, Row("rooms", r),
          "the text code " + std::to_string(code) + " is no room text (room texts use codes of 128 and up)");
    } else if (!MessageExists(code)) {
      Add(Severity::Error, Row("rooms", r), "the room text: " + NoMessage(code));
    }
  }
}

void Checker::Items() {
  for (std::size_t i = 0; i < db_.Items.size(); ++i) {
    const ItemEntry& item = db_.Items[i];
    if (item.location != kCarried && item.location != kNowhere && !RoomExists(item.location)) {
      Add(Severity::Error, Row("items", i),
          "starts in room " + std::to_string(item.location) + ", which does not exist");
    }
    if (item.noun < 0 || item.noun > Last(db_.NounWords)) {
      Add(Severity::Warning, Row("items", i),
          "its noun " + std::to_string(item.noun) + " is not in the nouns");
    }
  }
  for (std::size_t i = 0; i < db_.ObjectPictures.size(); ++i) {
    const PictureEntry& row = db_.ObjectPictures[i];
    // Room 0 and item 0 both pass here, so a row of zeros gives no warning.
    if (row.room < 0 || row.room > Last(db_.Rooms) || row.item < 0 || row.item > Last(db_.Items)) {
      Add(Severity::Warning, Row("object pictures", i),
          "names room " + std::to_string(row.room) + " and item " + std::to_string(row.item) +
              ", one of which does not exist");
    }
  }
}

// Tests one argument by the kind that its opcode's row gives. Conditions pass false for `command`,
// which lowers a missing room or message to a warning; a missing item, or a flag or variable above
// 63, is an error in both.
void Checker::Arg(ArgShape shape, long value, const std::string& place, bool command) {
  // The values 997 to 999 stand for `with`, `noun` and `noun2`, so they must not be measured
  // against a table. A raw argument uses the number itself, so there 998 is tested like any other:
  // as a room in a database of 40 rooms it is reported.
  if (shape.reading != ArgReading::Raw && value >= kArgWithItem && value <= kArgNoun2) return;
  const Severity roomSeverity = command ? Severity::Error : Severity::Warning;
  switch (shape.kind) {
    case ArgKind::Flag:
    case ArgKind::Var:
      if (value > 63) {
        Add(Severity::Error, place,
            std::string(shape.kind == ArgKind::Flag ? "flag" : "variable") + " number " +
                std::to_string(value) + " is above 63");
      }
      break;
    case ArgKind::Item:
      if (value > Last(db_.Items)) {
        Add(Severity::Error, place,
            "item " + std::to_string(value) + " does not exist (items 0 to " +
                std::to_string(Last(db_.Items)) + ")");
      }
      break;
    case ArgKind::Room:
    case ArgKind::Place:
      if (value > Last(db_.Rooms))
        Add(roomSeverity, place, "room " + std::to_string(value) + " does not exist");
      break;
    case ArgKind::Noun:
      if (value > Last(db_.NounWords))
        Add(Severity::Warning, place, "noun " + std::to_string(value) + " does not exist");
      break;
    case ArgKind::Verb:
      if (value > Last(db_.VerbWords))
        Add(Severity::Warning, place, "verb " + std::to_string(value) + " does not exist");
      break;
    case ArgKind::Message:
      if (value != 0 && !MessageExists(value))
        Add(command ? Severity::Error : Severity::Warning, place, NoMessage(value));
      break;
    case ArgKind::Logic:
      if (value > kLogicExactWords)
        Add(Severity::Warning, place, "Logic " + std::to_string(value) + " has no effect");
      break;
    default:
      break;
  }
}

void Checker::CheckRule(const tool::Rule& rule, const std::string& place) {
  if (rule.verb > Last(db_.VerbWords)) {
    Add(Severity::Warning, place,
        "verb " + std::to_string(rule.verb) + " does not exist, so the rule never matches");
  }
  // With verb 0 the noun number is not tested, so such a rule gets no noun warning however high
  // the number is.
  if (rule.verb != 0 && rule.noun > Last(db_.NounWords)) {
    Add(Severity::Warning, place,
        "noun " + std::to_string(rule.noun) + " does not exist, so the rule never matches");
  }
  CheckMatch(rule, place);
  CheckConditions(rule, place);
  CheckCommands(rule, place);
}

void Checker::CheckMatch(const tool::Rule& rule, const std::string& place) {
  // Kinds are numbered downwards in the order the items must stand, and kind 0 takes no part.
  // Kinds 3, 2, 2, 1 are in order; in 2, 3, 1 the 3 is above the 2 before it and gives one
  // warning, and the 1 is then compared with the 3.
  int lastKind = 3;
  for (const MatchItem& item : rule.match) {
    const int kind = static_cast<int>(item.kind);
    if (kind != 0 && kind > lastKind) {
      Add(Severity::Warning, place, "its match items are out of order (prepositions, participles, adverbs)");
    }
    if (kind != 0) lastKind = kind;
    const int last = item.kind == MatchKind::Adverb ? Last(db_.AdverbWords) : Last(db_.PrepWords);
    if (kind != 0 && item.value > last) {
      Add(Severity::Warning, place,
          "a match item names word " + std::to_string(item.value) + ", which does not exist");
    }
    if (item.kind == MatchKind::Partp && item.noun2 > Last(db_.NounWords)) {
      Add(Severity::Warning, place,
          "a participle's second noun " + std::to_string(item.noun2) + " does not exist");
    }
  }
}

void Checker::CheckConditions(const tool::Rule& rule, const std::string& place) {
  int depth = 0;
  for (std::size_t k = 0; k < rule.conditions.size(); ++k) {
    const Condition& c = rule.conditions[k];
    const ConditionRow& row = talework::Condition(c.opcode);
    const std::string at =
        place + ", condition " + std::to_string(k + 1) + " (" + std::string(row.name) + ")";
    Arg(row.args[0], c.arg, at, false);
    Arg(row.args[1], c.arg2, at, false);
    // The depth changes only when the tests to its left hold, so their order matters: with the
    // increment first, every condition would count as an opened group.
    if (c.opcode == kLogicOpcode && c.arg == kLogicOpenGroup && ++depth > kGroupStackSize) {
      Add(Severity::Error, at, "more than " + std::to_string(kGroupStackSize) + " groups are open");
    }
    if (c.opcode == kLogicOpcode && c.arg == kLogicCloseGroup && --depth < 0) {
      Add(Severity::Error, at, "CloseGroup without an open group");
      // Back to 0, so that a stray CloseGroup does not hide a later fault: from -1, a following
      // OpenGroup that is never closed would end at 0 and go unreported.
      depth = 0;
    }
  }
  if (depth > 0) Add(Severity::Error, place, std::to_string(depth) + " group(s) opened and never closed");
}

void Checker::CheckCommands(const tool::Rule& rule, const std::string& place) {
  // Joined to loopBegun_ only after the rule's last command, so an EndLoop is an error when the
  // only BeginLoop before it stands in the same rule.
  bool begins = false;
  for (std::size_t k = 0; k < rule.commands.size(); ++k) {
    const CommandCall& c = rule.commands[k];
    const bool isCommand = IsCommandOpcode(c.opcode);
    const std::string at = place + ", command " + std::to_string(k + 1) +
                           (isCommand ? " (" + std::string(Command(c.opcode).name) + ")" : "");
    if (!isCommand) {
      if (c.opcode != 0 && !MessageExists(c.opcode)) Add(Severity::Error, at, NoMessage(c.opcode));
      continue;
    }
    // A command without arguments has no first one to read, so 0 is passed. There are three
    // shapes, so a call must hold at most three arguments.
    const auto shapes = CommandShapes(c.opcode, c.args.empty() ? 0 : c.args[0]);
    for (std::size_t i = 0; i < c.args.size(); ++i) Arg(shapes[i], c.args[i], at, true);
    if (c.opcode == kBeginLoopOpcode) begins = true;
    if (c.opcode == kEndLoopOpcode && !loopBegun_)
      Add(Severity::Error, at, "EndLoop with no BeginLoop in an earlier rule");
    if (c.opcode == kGotoRoomOpcode) enteredRooms_.push_back(c.args[0]);
    // SetVar takes the value first and the variable second, so setting the room variable to 7
    // counts as entering room 7, just as GotoRoom 7 does.
    if (c.opcode == kSetVarOpcode && c.args[1] == kRoomVar) enteredRooms_.push_back(c.args[0]);
    if (c.opcode == kDieOpcode) dies_ = true;
  }
  loopBegun_ = loopBegun_ || begins;
}

void Checker::Rules() {
  const std::vector<RuleSpan> spans = SplitActionTable(db_.ActionTable);
  for (std::size_t n = 0; n < spans.size(); ++n) {
    const std::string place = "rule " + std::to_string(n) + " (index " + std::to_string(spans[n].start) + ")";
    // A span that cannot be decoded costs one error, and the rules after it are still checked.
    if (spans[n].rule) {
      CheckRule(*spans[n].rule, place);
    } else {
      Add(Severity::Error, place, "its integers do not make a rule: " + spans[n].problem);
    }
  }
}

// Follows the exits from the start room, the rooms that rules enter and, if Die is used, the last
// room. With a start in room 1 and exits from 1 to 2 and back, both are marked, room 1 comes up
// again and is skipped, and an unconnected room 3 gets a warning. A rule's conditions are not
// weighed, so a rule that can never fire still counts as a way in.
void Checker::Reachability() {
  const int last = Last(db_.Rooms);
  std::vector<bool> reached(db_.Rooms.size(), false);
  std::vector<long> queue = enteredRooms_;
  queue.push_back(db_.StartRoom);
  if (dies_) queue.push_back(last);  // Die moves the player to the death room, LastRoom at game start
  while (!queue.empty()) {
    const long room = queue.back();
    queue.pop_back();
    // RoomExists has to stand first: it drops exit 0 and bad numbers, which must not be used as an
    // index. The mark is what ends the loop when exits run in a circle.
    if (!RoomExists(room) || reached[static_cast<std::size_t>(room)]) continue;
    reached[static_cast<std::size_t>(room)] = true;
    for (int exit = 0; exit < kDirectionCount; ++exit)
      queue.push_back(db_.Rooms[static_cast<std::size_t>(room)][exit]);
  }
  for (int r = 1; r <= last; ++r) {
    if (!reached[static_cast<std::size_t>(r)]) {
      Add(Severity::Warning, Row("rooms", static_cast<std::size_t>(r)),
          "no exit leads here from the start room, and no rule moves the player here by number");
    }
  }
}

std::vector<Finding> Checker::Run() {
  Capacities();
  for (std::size_t i = 0; i < db_.ActionTable.size(); ++i) {
    if (db_.ActionTable[i] < 0 || db_.ActionTable[i] > 255) {
      Add(Severity::Error, "action table, index " + std::to_string(i),
          "the value " + std::to_string(db_.ActionTable[i]) + " is outside 0 to 255");
    }
  }
  Header();
  Vocabulary();
  Rooms();
  Items();
  Rules();
  // Needs enteredRooms_ and dies_ as Rules leaves them; run earlier, it would warn about rooms
  // that only a rule leads to.
  Reachability();
  return findings_;
}

}  // namespace

std::vector<Finding> CheckDatabase(const DatImage& image) {
  return Checker(image).Run();
}

// Only a DatabaseError becomes a finding; other exceptions pass on to the caller. The place stays
// empty, since the error concerns the file as a whole.
std::vector<Finding> CheckFile(std::string_view fileName, std::string_view bytes) {
  try {
    return CheckDatabase(ReadDatImage(fileName, bytes));
  } catch (const DatabaseError& error) {
    return {{Severity::Error, "", error.what()}};
  }
}

// Escapes the assembled line in one go, so the file name is covered as well as the message. An
// empty place is dropped together with its colon, which gives `x.dat: error: MESSAGE`.
std::string FormatFinding(std::string_view fileName, const Finding& finding) {
  return EscapedForTerminal(std::string(fileName) +
                            (finding.severity == Severity::Error ? ": error: " : ": warning: ") +
                            (finding.place.empty() ? "" : finding.place + ": ") + finding.message);
}

}  // namespace talework::tool
