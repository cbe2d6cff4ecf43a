#include "world/DatabaseLoader.h"

#include <charconv>
#include <memory>

namespace talework {
namespace {

constexpr char kEndOfFile = 26;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string Quote(std::string_view text) {
  std::string shown;
  for (char c : text.substr(0, 20)) shown.push_back(static_cast<unsigned char>(c) < 32 ? '?' : c);
  return "\"" + shown + (text.size() > 20 ? "...\"" : "\"");
}

}  // namespace

ValueReader::ValueReader(std::string_view fileName, std::string_view bytes)
    : fileName_(fileName), bytes_(bytes) {
  const auto eof = bytes_.find(kEndOfFile);
  if (eof != std::string_view::npos) bytes_ = bytes_.substr(0, eof);
}

std::string ValueName::Text() const {
  if (row_ < 0) return std::string(text_);
  return std::string(text_) + ", row " + std::to_string(row_);
}

void ValueReader::Fail(const ValueName& what, std::string_view problem) const {
  throw DatabaseError(fileName_ + " line " + std::to_string(valueLine_) + ": " + what.Text() + ": " +
                      std::string(problem));
}

void ValueReader::SkipBlanks() {
  while (!Ended() && IsBlank(Peek())) ++pos_;
}

bool ValueReader::AtLineEnd() const {
  return Peek() == '\r' || Peek() == '\n';
}

void ValueReader::ConsumeSeparator() {
  SkipBlanks();
  if (Ended()) return;
  if (Peek() == ',') {
    ++pos_;
  } else if (Peek() == '\r') {
    ++pos_;
    if (Peek() == '\n') ++pos_;
    ++line_;
  } else if (Peek() == '\n') {
    ++pos_;
    ++line_;
  }
  // Anything else begins the next value: two numbers may share a line, separated by blanks.
}

bool ValueReader::AtEnd() const {
  for (std::size_t i = pos_; i < bytes_.size(); ++i) {
    if (!IsBlank(bytes_[i]) && bytes_[i] != '\r' && bytes_[i] != '\n') return false;
  }
  return true;
}

Int16 ValueReader::ReadInteger(const ValueName& what) {
  SkipBlanks();
  valueLine_ = line_;
  if (Ended()) Fail(what, "the file ends here, an integer was expected");
  // Nearly every integer is one to five plain digits before a separator: read those
  // directly. Anything else (a sign, a sixth digit, a stray character) takes the full path.
  int quick = 0;
  std::size_t digitsEnd = pos_;
  while (digitsEnd < bytes_.size() && digitsEnd - pos_ < 5 && bytes_[digitsEnd] >= '0' &&
         bytes_[digitsEnd] <= '9') {
    quick = quick * 10 + (bytes_[digitsEnd++] - '0');
  }
  const bool separated = digitsEnd == bytes_.size() || IsBlank(bytes_[digitsEnd]) ||
                         bytes_[digitsEnd] == ',' || bytes_[digitsEnd] == '\r' || bytes_[digitsEnd] == '\n';
  if (digitsEnd > pos_ && quick <= 32767 && separated) {
    pos_ = digitsEnd;
    ConsumeSeparator();
    return static_cast<Int16>(quick);
  }
  const std::size_t start = pos_;
  while (!Ended() && !IsBlank(Peek()) && Peek() != ',' && !AtLineEnd()) ++pos_;
  std::string_view token = bytes_.substr(start, pos_ - start);
  if (token.empty()) Fail(what, "expected an integer, found an empty value");
  std::string_view digits = token;
  // One sign at the most: from_chars would take the '-' of "+-5" after a dropped '+'.
  if (digits.front() == '+' && digits.size() > 1 && digits[1] != '-') digits.remove_prefix(1);
  long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error == std::errc::invalid_argument || end != digits.data() + digits.size()) {
    Fail(what, "expected an integer, found " + Quote(token));
  }
  if (error == std::errc::result_out_of_range || value < -32768 || value > 32767) {
    Fail(what, "the integer " + std::string(token) + " is outside -32768 to 32767");
  }
  ConsumeSeparator();
  return static_cast<Int16>(value);
}

std::string ValueReader::ReadText(const ValueName& what) {
  SkipBlanks();
  valueLine_ = line_;
  if (Ended()) Fail(what, "the file ends here, a text was expected");
  std::string text;
  if (Peek() == '"') {
    ++pos_;
    const std::size_t start = pos_;
    while (!Ended() && Peek() != '"' && !AtLineEnd()) ++pos_;
    if (Peek() != '"') Fail(what, "a quoted text must end with a double quote on the same line");
    text.assign(bytes_.substr(start, pos_ - start));
    ++pos_;
    // Whatever stands between the closing quote and the separator is not part of the text.
    while (!Ended() && Peek() != ',' && !AtLineEnd()) ++pos_;
  } else {
    const std::size_t start = pos_;
    while (!Ended() && Peek() != ',' && !AtLineEnd()) ++pos_;
    text.assign(bytes_.substr(start, pos_ - start));
    const auto last = text.find_last_not_of(" \t");
    text.erase(last == std::string::npos ? 0 : last + 1);
  }
  if (text.size() > kMaxTextLength) {
    Fail(what, "the text has " + std::to_string(text.size()) + " characters, at most 255 are allowed");
  }
  ConsumeSeparator();
  return text;
}

namespace {

Int16 ReadLast(ValueReader& reader, int number, std::string_view name, int capacity) {
  const std::string what = "header value " + std::to_string(number) + " (" + std::string(name) + ")";
  const Int16 value = reader.ReadInteger(what);
  if (value < 0 || value > capacity) {
    reader.Fail(what, std::to_string(value) + " is beyond the table, which holds rows 0 to " +
                          std::to_string(capacity));
  }
  return value;
}

// Moves the rows 0 to `last` of a parsed table into the world's table; the rows beyond
// stay as they were, as a database fills only the rows it names.
template <class T, std::size_t N>
void MoveRows(std::array<T, N>& from, std::array<T, N>& to, int last) {
  for (int i = 0; i <= last && i < static_cast<int>(N); ++i) {
    to[static_cast<std::size_t>(i)] = std::move(from[static_cast<std::size_t>(i)]);
  }
}

// Takes a fully parsed database into the world: its header values and the rows it filled.
void Commit(World& parsed, World& world) {
  Database& from = parsed.db;
  Database& to = world.db;
  MoveRows(from.ActionTable, to.ActionTable, from.LastActionIndex);
  MoveRows(from.VerbWords, to.VerbWords, from.LastVerb);
  MoveRows(from.NounWords, to.NounWords, from.LastNoun);
  MoveRows(from.Messages, to.Messages, from.LastMessage);
  MoveRows(from.ItemText, to.ItemText, from.LastItem);
  MoveRows(from.ItemNoun, to.ItemNoun, from.LastItem);
  MoveRows(from.AdverbWords, to.AdverbWords, from.LastAdverb);
  MoveRows(from.PrepWords, to.PrepWords, from.LastPrep);
  MoveRows(from.Substitutions, to.Substitutions, from.LastSubstitution);
  MoveRows(from.ObjectPictures, to.ObjectPictures, from.LastObjectPicture);
  MoveRows(from.SpareNumbers, to.SpareNumbers, from.LastSpareNumber);
  to.AdventureTitle = std::move(from.AdventureTitle);
  to.LastItem = from.LastItem;
  to.LastActionIndex = from.LastActionIndex;
  to.LastNoun = from.LastNoun;
  to.LastVerb = from.LastVerb;
  to.LastRoom = from.LastRoom;
  to.MaxCarry = from.MaxCarry;
  to.StartRoom = from.StartRoom;
  to.LastMessage = from.LastMessage;
  to.TreasureRoom = from.TreasureRoom;
  to.DatabaseVersion = from.DatabaseVersion;
  to.LastPrep = from.LastPrep;
  to.LastAdverb = from.LastAdverb;
  to.LastSubstitution = from.LastSubstitution;
  to.LastObjectPicture = from.LastObjectPicture;
  to.LastSpareNumber = from.LastSpareNumber;
  world.state = parsed.state;
}

}  // namespace

void ParseDatabase(std::string_view fileName, std::string_view bytes, World& world,
                   const HeaderRead& headerRead) {
  // Parsed into a fresh world (the game state copied, as parsing changes only part of it),
  // so a malformed file leaves `world` as it was.
  auto parsed = std::make_unique<World>();
  parsed->state = world.state;
  Database& db = parsed->db;
  GameState& state = parsed->state;
  ValueReader reader(fileName, bytes);
  const auto last = [&](int number, std::string_view name, int capacity) {
    return ReadLast(reader, number, name, capacity);
  };

  db.AdventureTitle = reader.ReadText("header value 1 (AdventureTitle)");
  db.LastItem = last(2, "LastItem", kMaxItem);
  db.LastActionIndex = last(3, "LastActionIndex", kMaxActionIndex);
  db.LastNoun = last(4, "LastNoun", kMaxNoun);
  db.LastVerb = last(5, "LastVerb", kMaxVerb);
  db.LastRoom = last(6, "LastRoom", kMaxRoom);
  db.MaxCarry = reader.ReadInteger("header value 7 (MaxCarry)");
  db.StartRoom = reader.ReadInteger("header value 8 (StartRoom)");
  db.LastMessage = last(9, "LastMessage", kMaxMessage);
  db.TreasureRoom = reader.ReadInteger("header value 10 (TreasureRoom)");
  db.DatabaseVersion = reader.ReadInteger("header value 11 (DatabaseVersion)");
  db.LastPrep = last(12, "LastPrep", kMaxPrep);
  db.LastAdverb = last(13, "LastAdverb", kMaxAdverb);
  reader.ReadInteger("header value 14 (unused)");
  reader.ReadInteger("header value 15 (unused)");
  db.LastSubstitution = last(16, "LastSubstitution", kMaxSubstitution);
  reader.ReadInteger("header value 17 (unused)");
  db.LastObjectPicture = last(18, "LastObjectPicture", kMaxObjectPicture);
  db.LastSpareNumber = last(19, "LastSpareNumber", kMaxSpareNumber);
  if (headerRead) headerRead(db);

  for (int i = 0; i <= db.LastActionIndex; ++i) {
    const ValueName what("the action table", i);
    const Int16 value = reader.ReadInteger(what);
    if (value < 0 || value > 255)
      reader.Fail(what, "the value " + std::to_string(value) + " is outside 0 to 255");
    db.ActionTable[static_cast<std::size_t>(i)] = value;
  }
  for (int i = 0; i <= db.LastVerb; ++i)
    db.VerbWords[static_cast<std::size_t>(i)] = reader.ReadText(ValueName("the verbs", i));
  for (int i = 0; i <= db.LastNoun; ++i)
    db.NounWords[static_cast<std::size_t>(i)] = reader.ReadText(ValueName("the nouns", i));
  for (int r = 0; r <= db.LastRoom; ++r) {
    const ValueName what("the room table", r);
    for (int field = 0; field < kRoomFields; ++field) state.SetRoomField(r, field, reader.ReadInteger(what));
  }
  for (int i = 0; i <= db.LastMessage; ++i)
    db.Messages[static_cast<std::size_t>(i)] = reader.ReadText(ValueName("the messages", i));
  for (int i = 0; i <= db.LastItem; ++i) {
    const ValueName what("the items", i);
    const auto index = static_cast<std::size_t>(i);
    db.ItemText[index] = reader.ReadText(what);
    state.ItemLocation[index] = reader.ReadInteger(what);
    db.ItemNoun[index] = reader.ReadInteger(what);
    state.ItemAttributes[index] = reader.ReadInteger(what);
  }
  for (int i = 0; i <= db.LastAdverb; ++i)
    db.AdverbWords[static_cast<std::size_t>(i)] = reader.ReadText(ValueName("the adverbs", i));
  for (int i = 0; i <= db.LastPrep; ++i)
    db.PrepWords[static_cast<std::size_t>(i)] = reader.ReadText(ValueName("the prepositions", i));
  for (int i = 0; i <= db.LastSubstitution; ++i) {
    db.Substitutions[static_cast<std::size_t>(i)] = reader.ReadText(ValueName("the substitutions", i));
  }
  for (int i = 0; i <= db.LastObjectPicture; ++i) {
    const ValueName what("the object pictures", i);
    ObjectPicture& row = db.ObjectPictures[static_cast<std::size_t>(i)];
    row.room = reader.ReadInteger(what);
    row.item = reader.ReadInteger(what);
    row.picture = reader.ReadInteger(what);
  }
  for (int i = 0; i <= db.LastSpareNumber; ++i) {
    db.SpareNumbers[static_cast<std::size_t>(i)] = reader.ReadInteger(ValueName("the spare numbers", i));
  }
  Commit(*parsed, world);
}

std::string VersionNumberText(Int16 version) {
  const int magnitude = version < 0 ? -static_cast<int>(version) : version;
  std::string text = (version < 0 ? "-" : " ") + std::to_string(magnitude / 100);
  const int fraction = magnitude % 100;
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text + " ";
}

}  // namespace talework
