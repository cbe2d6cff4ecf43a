/*
 * Turns the source of a tale into a database image. CompileTale starts from a program that holds
 * the engine's own names, has the source parsed into it and then resolves it: names become
 * numbers, numbers are tested against their ranges, and rules are encoded into the action table.
 * Faults go to one shared error log while the work goes on with 0 in place of a bad value, so one
 * run can report several. An image is handed out only if no error was logged.
 */
#include "taletool/Compiler.h"

#include <algorithm>

#include "taletool/EngineNames.h"
#include "taletool/Lexer.h"
#include "taletool/ResolverImpl.h"

namespace talework::tool {
namespace detail {
namespace {

// The range of the Int16 fields. Numbers are tested against it before the narrowing casts below,
// which would not keep a value such as 40000.
constexpr long kMin16 = -32768;
constexpr long kMax16 = 32767;

std::string Range(long min, long max) {
  return std::to_string(min) + " to " + std::to_string(max);
}

// The numeric value of a reference written as an integer or as %N.
bool Literal(const Ref& ref, long& value) {
  // `%12` and `12` both give 12. A caller for whom the percent sign has a meaning, as in Arg for
  // messages, has to look at it before calling.
  std::string_view text = ref.text;
  if (!text.empty() && text.front() == '%') text.remove_prefix(1);
  return ParseInteger(text, value);
}

}  // namespace

// An empty result means that the error is already in the log, so callers add none of their own;
// those that fill a table store 0 and go on.
std::optional<long> Resolver::Number(const Ref& ref, long min, long max, std::string_view what) {
  long value = 0;
  if (!Literal(ref, value)) {
    Error(ref.pos, "expected " + std::string(what) + " (a number), found `" + ref.text + "`");
    return std::nullopt;
  }
  if (value < min || value > max) {
    Error(ref.pos, std::string(what) + " " + ref.text + " is outside " + Range(min, max));
    return std::nullopt;
  }
  return value;
}

// Tries a number first, then the caller's keywords, then the declared names, so a keyword wins
// over a declared name of the same spelling. Numbers and declared names have to lie between min
// and max, but a keyword's value is returned untested. A plain number need not belong to a
// declared entry.
std::optional<long> Resolver::Named(const Ref& ref, Space space, long min, long max,
                                    std::initializer_list<std::pair<std::string_view, long>> keywords) {
  long value = 0;
  const std::string what(SpaceName(space));
  if (Literal(ref, value)) return Number(ref, min, max, what);
  for (const auto& [word, keywordValue] : keywords) {
    if (ref.text == word) return keywordValue;
  }
  const auto& names = p_.names[static_cast<std::size_t>(space)];
  const auto found = names.find(ref.text);
  if (found == names.end()) {
    Error(ref.pos, IsName(ref.text) ? "unknown " + what + " `" + ref.text + "`"
                                    : "expected a " + what + " name or number, found `" + ref.text + "`");
    return std::nullopt;
  }
  value = found->second.number;
  if (value < min || value > max) {
    Error(ref.pos, what + " `" + ref.text + "` is number " + std::to_string(value) + ", outside " +
                       Range(min, max) + " here");
    return std::nullopt;
  }
  return value;
}

// Turns an argument as written into the value that the rule stores. `noun`, `noun2` and `with` are
// tested ahead of the declared names, and their values 998, 999 and 997 are returned without a
// range test.
std::optional<long> Resolver::Arg(const Ref& ref, ArgShape shape, long min, long max) {
  const bool special = ref.text == "noun" || ref.text == "noun2" || ref.text == "with";
  if (special) {
    if (shape.reading == ArgReading::Raw) {
      Error(ref.pos, "`" + ref.text +
                         "` stands for 998, 999 or 997 only where an argument is read as an item or a "
                         "word; here the number itself is used, so write it as a number");
      return std::nullopt;
    }
    return ref.text == "noun" ? kArgNoun : ref.text == "noun2" ? kArgNoun2 : kArgWithItem;
  }
  long value = 0;
  switch (shape.kind) {
    // Both kinds draw on the room names, but 0 has a different word in each: `nowhere` for a room,
    // `carried` for a place.
    case ArgKind::Room:
      return Named(ref, Space::Room, min, max, {{"nowhere", 0}});
    case ArgKind::Place:
      return Named(ref, Space::Room, min, max, {{"carried", 0}});
    case ArgKind::Item:
      return Named(ref, Space::Item, min, max);
    case ArgKind::Flag:
      return Named(ref, Space::Flag, min, max);
    case ArgKind::Var:
      return Named(ref, Space::Var, min, max);
    case ArgKind::Verb:
      return Named(ref, Space::Verb, min, max);
    case ArgKind::Noun:
      return Named(ref, Space::Noun, min, max);
    case ArgKind::Message: {
      // A message by its number or name; %N gives the stored code itself.
      if (!ref.text.empty() && ref.text.front() == '%') return Number(ref, min, max, "a message code");
      // This finds a message's number, which is not yet the value to store, so it may be anything
      // from 0 to 32767 here; min and max apply to the code made from it.
      const auto number = Named(ref, Space::Message, 0, kMax16);
      if (!number) return std::nullopt;
      const long code = MessageCode(static_cast<int>(*number));
      if (code < min || code > max) {
        Error(ref.pos, "message " + std::to_string(*number) + " has the code " + std::to_string(code) +
                           ", outside " + Range(min, max) + " here");
        return std::nullopt;
      }
      return code;
    }
    case ArgKind::Logic:
      if (const int logic = LogicValue(ref.text); logic >= 0) return logic;
      if (!Literal(ref, value)) {
        Error(ref.pos, "unknown Logic mode `" + ref.text +
                           "`: And, Or, Xor, NegateOnce, NegateAll, NegateNone, "
                           "OpenGroup, CloseGroup, DeferFailure, GenericWords, ExactWords or a number");
        return std::nullopt;
      }
      return Number(ref, min, max, "a Logic mode");
    case ArgKind::Special:
      if (const int function = SpecialValue(ref.text); function >= 0) return function;
      if (!Literal(ref, value)) {
        Error(ref.pos, "unknown Special sub-function `" + ref.text + "`");
        return std::nullopt;
      }
      return Number(ref, min, max, "a Special sub-function");
    default:
      return Number(ref, min, max, shape.kind == ArgKind::Picture ? "a picture number" : "a number");
  }
}

void Resolver::Header(DatImage& image) {
  if (p_.title) {
    image.AdventureTitle = *p_.title;
  } else {
    Error({p_.mainFile, 0, 1, 1}, "AdventureTitle is missing");
  }
  // An empty fallback marks a required key. If such a key is missing, the error is placed at the
  // start of the main file, as there is no better position, and the value becomes 0 so that the
  // other keys are still looked at.
  const auto value = [this](const std::string& key, std::optional<long> fallback, auto resolve) -> Int16 {
    const auto found = p_.header.find(key);
    if (found == p_.header.end()) {
      if (!fallback) Error({p_.mainFile, 0, 1, 1}, key + " is missing");
      return static_cast<Int16>(fallback.value_or(0));
    }
    return static_cast<Int16>(resolve(found->second).value_or(0));
  };
  const auto number = [this](const Ref& ref) { return Number(ref, kMin16, kMax16, "a header value"); };
  const auto room = [this](const Ref& ref) {
    return Named(ref, Space::Room, kMin16, kMax16, {{"nowhere", 0}});
  };
  image.DatabaseVersion = value("DatabaseVersion", 100, number);
  image.MaxCarry = value("MaxCarry", std::nullopt, number);
  image.StartRoom = value("StartRoom", std::nullopt, room);
  image.TreasureRoom = value("TreasureRoom", 0, room);
  image.Unused[0] = value("Unused14", 0, number);
  image.Unused[1] = value("Unused15", 0, number);
  image.Unused[2] = value("Unused17", 0, number);
}

// The capacity is the highest row number, so a table of capacity + 1 rows still fits. The error is
// placed at the last position recorded for the keyword, or at the start of the main file if there
// is none.
template <class T>
void Resolver::Capacity(const std::vector<T>& table, std::string_view keyword) {
  const TableLimit& limit = LimitOf(keyword);
  if (Last(table) <= limit.capacity) return;
  const auto at = p_.lastPos.find(std::string(keyword));
  const SourcePos pos = at != p_.lastPos.end() ? at->second : SourcePos{p_.mainFile, 0, 1, 1};
  Error(pos, TableFullMessage(limit, table.size()));
}

void Resolver::Tables(DatImage& image) {
  // A table the source leaves empty gets a single row, so that each has a row 0. The word filler
  // `,` meets the comma-list form that the checker asks for, which an empty string would not.
  const auto orDefault = [](const std::vector<std::string>& table, const std::string& filler) {
    return table.empty() ? std::vector<std::string>{filler} : table;
  };
  image.VerbWords = orDefault(p_.verbs, ",");
  image.NounWords = orDefault(p_.nouns, ",");
  image.PrepWords = orDefault(p_.preps, ",");
  image.AdverbWords = orDefault(p_.adverbs, ",");
  image.Substitutions = orDefault(p_.substitutions, ",");
  image.Messages = orDefault(p_.messages, "");
  const auto room = [this](const Ref& ref) {
    return ref.present ? Named(ref, Space::Room, kMin16, kMax16, {{"nowhere", 0}}).value_or(0) : 0;
  };
  const auto number = [this](const Ref& ref, std::string_view what) {
    return ref.present ? Number(ref, kMin16, kMax16, what).value_or(0) : 0;
  };
  for (const RoomDecl& decl : p_.rooms) {
    RoomEntry entry{};
    for (int exit = 0; exit < kDirectionCount; ++exit)
      entry[exit] = static_cast<Int16>(room(decl.fields[exit]));
    const Ref& text = decl.fields[kRoomTextField];
    // A raw text code is stored as written, while other text goes through Arg, which turns a
    // message's name or number into its code.
    if (decl.rawTextCode) {
      entry[kRoomTextField] = static_cast<Int16>(number(text, "a text code"));
    } else if (text.present) {
      entry[kRoomTextField] =
          static_cast<Int16>(Arg(text, {ArgKind::Message, ArgReading::Raw}, 0, kMax16).value_or(0));
    }
    entry[kRoomPictureField] = static_cast<Int16>(number(decl.fields[kRoomPictureField], "a picture number"));
    image.Rooms.push_back(entry);
  }
  if (image.Rooms.empty()) image.Rooms.push_back(RoomEntry{});
  for (const ItemDecl& decl : p_.items) {
    ItemEntry item;
    item.text = decl.text;
    // The keywords give the item table's own constants here. An item without a location keeps the
    // default of ItemEntry.
    if (decl.location.present) {
      item.location = static_cast<Int16>(
          Named(decl.location, Space::Room, kMin16, kMax16, {{"carried", kCarried}, {"nowhere", kNowhere}})
              .value_or(0));
    }
    if (decl.noun.present)
      item.noun = static_cast<Int16>(Named(decl.noun, Space::Noun, kMin16, kMax16).value_or(0));
    item.attributes = static_cast<Int16>(number(decl.attributes, "attributes"));
    image.Items.push_back(item);
  }
  if (image.Items.empty()) image.Items.push_back(ItemEntry{});
  for (const PictureDecl& decl : p_.pictures) {
    PictureEntry row;
    row.room = static_cast<Int16>(room(decl.room));
    row.item = static_cast<Int16>(Named(decl.item, Space::Item, kMin16, kMax16).value_or(0));
    row.picture = static_cast<Int16>(number(decl.picture, "a picture number"));
    image.ObjectPictures.push_back(row);
  }
  if (image.ObjectPictures.empty()) image.ObjectPictures.push_back(PictureEntry{});
  for (const Ref& spare : p_.spares)
    image.SpareNumbers.push_back(static_cast<Int16>(number(spare, "a spare number")));
  if (image.SpareNumbers.empty()) image.SpareNumbers.push_back(0);
}

void Resolver::Actions(DatImage& image) {
  for (const auto& action : p_.actions) {
    if (const auto* bytes = std::get_if<BytesDecl>(&action)) {
      for (const Ref& value : bytes->values) {
        // A bad integer still takes its place as 0, so the table keeps its length for the capacity
        // test in Run.
        image.ActionTable.push_back(
            static_cast<Int16>(Number(value, 0, 255, "an action-table integer").value_or(0)));
      }
      continue;
    }
    const RuleDecl& decl = std::get<RuleDecl>(action);
    if (const std::optional<Rule> rule = CompileRule(decl)) {
      const Encoded encoded = EncodeRule(*rule);
      // The integers are added even after an encoding error; the logged error is enough to make
      // Run withhold the image.
      if (!encoded.error.empty()) Error(decl.pos, "this rule does not fit the rule record: " + encoded.error);
      image.ActionTable.insert(image.ActionTable.end(), encoded.bytes.begin(), encoded.bytes.end());
    }
  }
  if (p_.actions.empty()) {
    Error({p_.mainFile, 0, 1, 1}, "there is no rule: the action table needs at least one");
  }
}

std::optional<DatImage> Resolver::Run() {
  // Only errors added from here on decide the result; those already in the log do not. The stages
  // all run even after an error, so that faults in later tables are reported too.
  const std::size_t before = errors_.Count();
  DatImage image;
  Header(image);
  Tables(image);
  Actions(image);
  // The parser stops at a table beyond its capacity, but it can only bound the action
  // table's integers from below: the exact count is known once the rules are encoded.
  Capacity(image.ActionTable, "actions");
  Capacity(image.VerbWords, "verb");
  Capacity(image.NounWords, "noun");
  Capacity(image.PrepWords, "prep");
  Capacity(image.AdverbWords, "adverb");
  Capacity(image.Substitutions, "substitution");
  Capacity(image.Messages, "message");
  Capacity(image.Rooms, "room");
  Capacity(image.Items, "item");
  Capacity(image.ObjectPictures, "objectpicture");
  Capacity(image.SpareNumbers, "spare");
  if (errors_.Count() != before) return std::nullopt;
  return image;
}

}  // namespace detail

// Enters the engine's flag and variable names before parsing, so that a source can use them
// without declaring them. Their position is left empty, since no source line declares them.
Program EmptyProgram() {
  Program program;
  for (const EngineName& flag : kEngineFlags) {
    program.names[static_cast<std::size_t>(Space::Flag)][std::string(flag.name)] = {flag.number, {}};
  }
  for (const EngineName& var : kEngineVars) {
    program.names[static_cast<std::size_t>(Space::Var)][std::string(var.name)] = {var.number, {}};
  }
  return program;
}

std::optional<DatImage> ResolveProgram(const Program& program, ErrorLog& errors) {
  return detail::Resolver(program, errors).Run();
}

CompileResult CompileTale(const std::string& path, const FileReader& read) {
  CompileResult result;
  Program program = EmptyProgram();
  program.mainFile = path;
  ErrorLog errors;
  // A program cut short at a full table is not resolved: the names it would declare later
  // would only show up as unknown.
  if (ParseSource(path, read, program, errors) == ParseEnd::Read) {
    std::optional<DatImage> image = ResolveProgram(program, errors);
    // Needed besides the test in ResolveProgram, which looks only at the errors it added itself:
    // errors logged by the parser have to hold back the image too.
    if (errors.Count() == 0) result.image = std::move(image);
  }
  result.errors = std::move(errors.Reported());
  result.unreportedErrors = errors.Unreported();
  std::stable_sort(result.errors.begin(), result.errors.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return std::tie(a.pos.fileIndex, a.pos.line, a.pos.column) <
           std::tie(b.pos.fileIndex, b.pos.line, b.pos.column);
  });
  return result;
}

}  // namespace talework::tool
