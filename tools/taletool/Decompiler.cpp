/*
 * Turns a database image into adventure source text, built up line by line in one string. A Writer
 * gives names to the image's entries once, when it is made, and its section methods then look
 * those names up while they walk the tables. Values that have no readable form are still written,
 * as numbers, quoted texts, `%` codes or `bytes` lines, so that the source keeps them. Rules come
 * last: the action table is split into spans, and each span is written either as a decoded rule or
 * as its raw integers.
 */
#include "taletool/Decompiler.h"

#include "taletool/ArgKinds.h"
#include "taletool/Naming.h"
#include "taletool/Rule.h"
#include "taletool/SourceText.h"

namespace talework::tool {
namespace {

// Counted in bytes of the stored message, before SourceGlyphs converts it.
constexpr std::size_t kCommentLength = 60;
constexpr std::size_t kBytesPerLine = 16;

// True when a vocabulary or substitution entry can be written as its words: a comma list
// whose elements are non-empty and hold nothing the source treats specially.
bool IsPlainList(const std::string& entry) {
  // A single comma passes this test, being both first and last character; it is the list with no
  // words.
  if (entry.empty() || entry.front() != ',' || entry.back() != ',') return false;
  if (entry.size() == 1) return true;
  // An empty element would vanish between blanks: ",A,,B," written as A B would read back as two
  // words.
  if (entry.find(",,") != std::string::npos) return false;
  for (char c : entry) {
    if (c == ' ' || c == '\t' || c == '"' || c == ';') return false;
  }
  return true;
}

// The result brings its own leading blank, so callers append it directly. The list "," gives an
// empty string and leaves no trailing blank on the line; an entry that is not a plain list, the
// empty entry included, is quoted whole with its commas.
std::string Words(const std::string& entry) {
  if (!IsPlainList(entry)) return " " + QuotedText(entry);
  std::string words = SourceGlyphs(entry.substr(1, entry.size() - 1));  // "A,B," -> " A B"
  std::string out;
  for (char c : words) out += c == ',' ? ' ' : c;
  // The closing comma has become a blank; it goes. For "," there is nothing to remove, and
  // pop_back on an empty string is undefined.
  if (!out.empty()) out.pop_back();
  return out.empty() ? "" : " " + out;
}

// Keeps a reference to the image, which must therefore outlive the writer. Run appends to `out_`
// without clearing it, so a writer serves for one run.
class Writer {
 public:
  Writer(const DatImage& image) : image_(image), names_(NameEverything(image)) {}
  std::string Run(std::string_view fileName);

 private:
  void Line(const std::string& text, const std::string& comment = "") {
    out_ += comment.empty() ? text : text + "  ; " + comment;
    out_ += '\n';
  }
  // Falls back to the number where the entry has no name, so a reference can always be written,
  // even one past the end of its table if the lookup finds no name there.
  std::string Name(Space space, long number) const {
    const std::string& name = names_.Of(space, number);
    return name.empty() ? std::to_string(number) : name;
  }
  // In a declaration the number is already on the line, so a missing name is shown as "-", which
  // keeps the name's place before the words or texts that follow.
  std::string Declared(Space space, long number) const {
    const std::string& name = names_.Of(space, number);
    return name.empty() ? "-" : name;
  }
  std::string MessageComment(int code) const;
  // Room 0 is written as "nowhere" even if the room table gives it a name.
  std::string RoomRef(long room) const { return room == 0 ? "nowhere" : Name(Space::Room, room); }
  std::string Arg(ArgShape shape, int value, std::string& comment) const;

  void Header(std::string_view fileName);
  void Vocabulary();
  void Messages();
  void Rooms();
  void Items();
  void Rest();
  void Actions();
  void WriteRule(const Rule& rule);
  void WriteMatch(const std::vector<MatchItem>& match);
  void WriteCondition(const Condition& c);
  void WriteCommand(const CommandCall& command);
  void WriteBytes(const RuleSpan& span, std::size_t number);

  const DatImage& image_;
  DecompileNames names_;
  std::string out_;
};

// The code may come from a file with any values, so both a code that names no message and a number
// past the table get a placeholder. A text of 61 bytes is cut to its first 60 and gets "..." after
// it; one of exactly 60 is shown whole.
std::string Writer::MessageComment(int code) const {
  const int number = MessageNumber(code);
  if (number < 0 || number > Last(image_.Messages)) return "(no such message)";
  const std::string& text = image_.Messages[static_cast<std::size_t>(number)];
  return "\"" + SourceGlyphs(text.size() > kCommentLength ? text.substr(0, kCommentLength) + "..." : text) +
         "\"";
}

// Gives the source word for one argument, choosing the name space by the kind in `shape`. For a
// message it also adds the text to `comment`, which the caller hands to Line once all arguments
// are done.
std::string Writer::Arg(ArgShape shape, int value, std::string& comment) const {
  if (shape.reading != ArgReading::Raw) {
    if (value == kArgNoun) return "noun";
    if (value == kArgNoun2) return "noun2";
    if (value == kArgWithItem) return "with";
  }
  switch (shape.kind) {
    case ArgKind::Room:
      return RoomRef(value);
    case ArgKind::Place:
      // Here 0 means carried, whereas for ArgKind::Room it means nowhere.
      return value == 0 ? "carried" : Name(Space::Room, value);
    case ArgKind::Item:
      return Name(Space::Item, value);
    case ArgKind::Flag:
      return Name(Space::Flag, value);
    case ArgKind::Var:
      return Name(Space::Var, value);
    case ArgKind::Verb:
      return Name(Space::Verb, value);
    case ArgKind::Noun:
      return Name(Space::Noun, value);
    case ArgKind::Message:
      // Appends rather than assigns, so a command with two message arguments shows both texts,
      // parted by a blank.
      comment += (comment.empty() ? "" : " ") + MessageComment(value);
      // Code 128 is written as message 52. Code 60 names no message, so it becomes %60, which
      // keeps the code itself and cannot be taken for message 60.
      return MessageNumber(value) >= 0 ? std::to_string(MessageNumber(value)) : "%" + std::to_string(value);
    case ArgKind::Logic:
      return value < static_cast<int>(kLogicNames.size())
                 ? std::string(kLogicNames[static_cast<std::size_t>(value)])
                 : std::to_string(value);
    case ArgKind::Special:
      if (const SpecialFunction* function = FindSpecialFunction(value)) return std::string(function->name);
      return std::to_string(value);
    default:
      return std::to_string(value);
  }
}

void Writer::Header(std::string_view fileName) {
  Line("; " + CommentText(fileName) +
       ", decompiled by taletool. The highest indices follow from the tables:");
  Line("; LastItem " + std::to_string(Last(image_.Items)) + ", LastActionIndex " +
       std::to_string(Last(image_.ActionTable)) + ", LastNoun " + std::to_string(Last(image_.NounWords)) +
       ", LastVerb " + std::to_string(Last(image_.VerbWords)) + ", LastRoom " +
       std::to_string(Last(image_.Rooms)) + ", LastMessage " + std::to_string(Last(image_.Messages)) + ",");
  Line("; LastPrep " + std::to_string(Last(image_.PrepWords)) + ", LastAdverb " +
       std::to_string(Last(image_.AdverbWords)) + ", LastSubstitution " +
       std::to_string(Last(image_.Substitutions)) + ", LastObjectPicture " +
       std::to_string(Last(image_.ObjectPictures)) + ", LastSpareNumber " +
       std::to_string(Last(image_.SpareNumbers)) + ".");
  Line("");
  Line("AdventureTitle " + QuotedText(image_.AdventureTitle));
  Line("DatabaseVersion " + std::to_string(image_.DatabaseVersion));
  Line("MaxCarry " + std::to_string(image_.MaxCarry));
  Line("StartRoom " + RoomRef(image_.StartRoom));
  Line("TreasureRoom " + RoomRef(image_.TreasureRoom));
  static constexpr std::array<std::string_view, 3> kUnused = {"Unused14", "Unused15", "Unused17"};
  for (std::size_t i = 0; i < kUnused.size(); ++i) {
    // Written only when not zero, since these fields carry a value in few places a reader would
    // care about; a 5 in the first gives "Unused14 5".
    if (image_.Unused[i] != 0) Line(std::string(kUnused[i]) + " " + std::to_string(image_.Unused[i]));
  }
}

void Writer::Vocabulary() {
  // Writes one table with a row for each entry, such as "verb 3 - TAKE GET" for an unnamed verb 3.
  // No blank is added before Words, which supplies its own.
  const auto table = [this](std::string_view keyword, std::string_view title,
                            const std::vector<std::string>& words, Space space) {
    Line("");
    Line("; " + std::string(title));
    for (std::size_t i = 0; i < words.size(); ++i) {
      Line(std::string(keyword) + " " + std::to_string(i) + " " + Declared(space, static_cast<long>(i)) +
           Words(words[i]));
    }
  };
  table("verb", "Verbs", image_.VerbWords, Space::Verb);
  table("noun", "Nouns", image_.NounWords, Space::Noun);
  table("prep", "Prepositions (and participles)", image_.PrepWords, Space::Prep);
  table("adverb", "Adverbs", image_.AdverbWords, Space::Adverb);
  Line("");
  Line("; Substitutions");
  // Substitutions have no name column, so the words follow the number directly.
  for (std::size_t i = 0; i < image_.Substitutions.size(); ++i) {
    Line("substitution " + std::to_string(i) + Words(image_.Substitutions[i]));
  }
}

void Writer::Messages() {
  Line("");
  Line("; Messages (rules print them by number; rooms and the prompt name them by code)");
  for (std::size_t i = 0; i < image_.Messages.size(); ++i) {
    Line("message " + std::to_string(i) + " " + QuotedText(image_.Messages[i]));
  }
}

void Writer::Rooms() {
  Line("");
  Line("; Rooms");
  // Indexed by the exit's field in the room row, so the order must stay that of the row's first
  // kDirectionCount fields.
  static constexpr std::array<std::string_view, kDirectionCount> kExits = {"north", "south", "east",
                                                                           "west",  "up",    "down"};
  for (std::size_t r = 0; r < image_.Rooms.size(); ++r) {
    const RoomEntry& room = image_.Rooms[r];
    std::string line = "room " + std::to_string(r) + " " + Declared(Space::Room, static_cast<long>(r));
    for (std::size_t exit = 0; exit < kExits.size(); ++exit) {
      // An exit of 0 leads nowhere and is left out, as are a text code and a picture of 0 below.
      if (room[exit] != 0) line += " " + std::string(kExits[exit]) + " " + RoomRef(room[exit]);
    }
    std::string comment;
    const int code = room[kRoomTextField];
    if (code != 0) {
      // The row stores a code, not a number: code 128 is written "text 52", while code 60 names no
      // message and is written "textcode 60".
      line += MessageNumber(code) >= 0 ? " text " + std::to_string(MessageNumber(code))
                                       : " textcode " + std::to_string(code);
      comment = MessageComment(code);
    }
    if (room[kRoomPictureField] != 0) line += " picture " + std::to_string(room[kRoomPictureField]);
    Line(line, comment);
  }
}

void Writer::Items() {
  Line("");
  Line("; Items: text, starting place, noun, attributes (2 marks a light source)");
  for (std::size_t i = 0; i < image_.Items.size(); ++i) {
    const ItemEntry& item = image_.Items[i];
    // The carried mark is tested first, so that it is not written as a room number.
    const std::string at = item.location == kCarried ? "carried" : RoomRef(item.location);
    std::string line = "item " + std::to_string(i) + " " + Declared(Space::Item, static_cast<long>(i)) + " " +
                       QuotedText(item.text) + " at " + at;
    if (item.noun != 0) line += " noun " + Name(Space::Noun, item.noun);
    if (item.attributes != 0) line += " attributes " + std::to_string(item.attributes);
    Line(line);
  }
}

void Writer::Rest() {
  Line("");
  Line("; Object pictures: room, item, picture number");
  for (const PictureEntry& row : image_.ObjectPictures) {
    Line("objectpicture " + RoomRef(row.room) + " " + Name(Space::Item, row.item) + " " +
         std::to_string(row.picture));
  }
  Line("");
  Line("; Spare numbers");
  for (Int16 spare : image_.SpareNumbers) Line("spare " + std::to_string(spare));
}

// The verb and noun together choose the heading. A verb with noun 0 gives "rule VERB any"; verb 0
// with noun 30 gives "auto 30", a plain number since it is not a word there; both 0 give
// "continuation".
void Writer::WriteRule(const Rule& rule) {
  if (rule.verb != 0) {
    Line("rule " + Name(Space::Verb, rule.verb) + " " +
         (rule.noun == 0 ? "any" : Name(Space::Noun, rule.noun)));
  } else if (rule.noun != 0) {
    Line("auto " + std::to_string(rule.noun));
  } else {
    Line("continuation");
  }
  WriteMatch(rule.match);
  // The compiler gives a rule without `if` lines the one condition Always.
  const bool onlyAlways = rule.conditions.size() == 1 && rule.conditions[0] == Condition{};
  if (!onlyAlways) {
    for (const Condition& c : rule.conditions) WriteCondition(c);
  }
  for (const CommandCall& command : rule.commands) WriteCommand(command);
  Line("end");
}

// Joins neighbouring items of one kind on a line: adverb, adverb, prep gives two lines. Order is
// kept, so items of one kind parted by another stay on separate lines.
void Writer::WriteMatch(const std::vector<MatchItem>& match) {
  // Indexed by the value of MatchKind, so the two orders must agree.
  static constexpr std::array<std::string_view, 4> kKinds = {"skip", "adverb", "partp", "prep"};
  const auto matchValue = [this](const MatchItem& item) {
    if (item.kind == MatchKind::Skip) return std::to_string(item.value);
    // Values 0 and 1 are the words any and none; real vocabulary names start at 2. A partp item
    // draws its name from the prepositions too.
    if (item.value <= 1) return std::string(item.value == 0 ? "any" : "none");
    return Name(item.kind == MatchKind::Adverb ? Space::Adverb : Space::Prep, item.value);
  };
  // No step in the loop head: the body moves `i` past every item it puts on the line.
  for (std::size_t i = 0; i < match.size();) {
    const MatchItem& item = match[i];
    std::string line =
        "  " + std::string(kKinds[static_cast<std::size_t>(item.kind)]) + " " + matchValue(item);
    ++i;
    // A partp item is a pair, its word and its noun, so each gets a line of its own and is not
    // joined with the next.
    if (item.kind == MatchKind::Partp) {
      line += " " + (item.noun2 == 0 ? std::string("any") : Name(Space::Noun, item.noun2));
    } else {
      for (; i < match.size() && match[i].kind == item.kind; ++i) line += " " + matchValue(match[i]);
    }
    Line(line);
  }
}

void Writer::WriteCondition(const Condition& c) {
  // Qualified because plain Condition means the tool's own type here, not the table lookup.
  const ConditionRow& row = talework::Condition(c.opcode);
  const int arguments = row.arguments;
  std::string line = "  if " + std::string(row.name);
  std::string comment;
  // The condition takes no argument, but a nonzero one in the file is still written so that the
  // value is not lost.
  if (arguments == 0 && c.arg != 0) line += " " + std::to_string(c.arg);
  if (arguments >= 1) line += " " + Arg(row.args[0], c.arg, comment);
  if (arguments == 2) {
    line += " " + Arg(row.args[1], c.arg2, comment);
    // Written only when set, for the same reason: it is part of the stored integers though not of
    // the condition's arguments.
    if (c.secondOpcode != 0) line += " second " + std::to_string(c.secondOpcode);
  }
  Line(line, comment);
}

// An opcode that is not a command is itself a message code, so it becomes Print with that message;
// 0 is set apart first as Nothing.
void Writer::WriteCommand(const CommandCall& command) {
  std::string comment;
  if (command.opcode == 0) {
    Line("  do Nothing");
  } else if (!IsCommandOpcode(command.opcode)) {
    // Arg fills `comment` within the same call that passes it. This works because Line takes it by
    // reference and reads it only after its arguments are evaluated; by value, it could be copied
    // while still empty.
    Line("  do Print " + Arg(kMessageArg, command.opcode, comment), comment);
  } else {
    // The first argument's value takes part in choosing the shapes of all of them, with 0 standing
    // in when there is none.
    const auto shapes = CommandShapes(command.opcode, command.args.empty() ? 0 : command.args[0]);
    std::string line = "  do " + std::string(Command(command.opcode).name);
    for (std::size_t i = 0; i < command.args.size(); ++i)
      line += " " + Arg(shapes[i], command.args[i], comment);
    Line(line, comment);
  }
}

void Writer::WriteBytes(const RuleSpan& span, std::size_t number) {
  Line("; rule " + std::to_string(number) + ", index " + std::to_string(span.start) +
       ", does not decode: " + span.problem + ". Its integers as they stand:");
  // `end` is one past the span's last integer. A span of 20 gives one line of 16 and one of 4.
  for (std::size_t i = span.start; i < span.end; i += kBytesPerLine) {
    std::string line = "bytes";
    for (std::size_t j = i; j < span.end && j < i + kBytesPerLine; ++j)
      line += " " + std::to_string(image_.ActionTable[j]);
    Line(line);
  }
}

void Writer::Actions() {
  Line("");
  Line("; Rules, in the order the scan reads them");
  const std::vector<RuleSpan> spans = SplitActionTable(image_.ActionTable);
  // Spans that do not decode are counted too, so `n` is the position in the scan, whichever form
  // the rule is written in.
  for (std::size_t n = 0; n < spans.size(); ++n) {
    Line("");
    if (spans[n].rule) {
      Line("; rule " + std::to_string(n) + ", index " + std::to_string(spans[n].start));
      WriteRule(*spans[n].rule);
    } else {
      WriteBytes(spans[n], n);
    }
  }
}

std::string Writer::Run(std::string_view fileName) {
  Header(fileName);
  Vocabulary();
  Messages();
  Rooms();
  Items();
  Rest();
  Actions();
  return out_;
}

}  // namespace

// The temporary writer lasts until the end of this statement and the text is returned as a copy,
// so the image is needed only during the call.
std::string Decompile(const DatImage& image, std::string_view fileName) {
  return Writer(image).Run(fileName);
}

}  // namespace talework::tool
