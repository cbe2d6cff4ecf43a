#include "world/DatabaseLoader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "base/MessageText.h"

namespace talework {
namespace {

constexpr char kEndOfFile = 26;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A value in a message: its first 20 characters, control bytes escaped.
std::string Quote(std::string_view text) {
  std::string shown = QuotedForMessage(text.substr(0, 20));
  if (text.size() > 20) shown.insert(shown.size() - 1, "...");
  return shown;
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
  throw DatabaseError(EscapedForTerminal(fileName_) + " line " + std::to_string(valueLine_) + ": " +
                      what.Text() + ": " + std::string(problem));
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

std::size_t ValueReader::FindStop(std::size_t from, char stop) const {
  const char* const data = bytes_.data();
  const std::size_t size = bytes_.size();
  while (from < size && data[from] != stop && data[from] != '\r' && data[from] != '\n') ++from;
  return from;
}

std::size_t ValueReader::FindClosingQuote(std::size_t from) const {
  // Nearly all of a database's text bytes are in quoted texts: searched for with memchr,
  // the quote first and then a line end before it. The quote found is the one that ends a
  // well-formed text, so the search is never longer than the text, but in an error.
  const char* const begin = bytes_.data() + from;
  const auto length = static_cast<std::size_t>(bytes_.size() - from);
  const void* quote = std::memchr(begin, '"', length);
  std::size_t end = quote ? static_cast<std::size_t>(static_cast<const char*>(quote) - begin) : length;
  for (const char lineEnd : {'\n', '\r'}) {
    if (const void* hit = std::memchr(begin, lineEnd, end))
      end = static_cast<std::size_t>(static_cast<const char*>(hit) - begin);
  }
  return from + end;
}

bool ValueReader::AtEnd() const {
  for (std::size_t i = pos_; i < bytes_.size(); ++i) {
    if (!IsBlank(bytes_[i]) && bytes_[i] != '\r' && bytes_[i] != '\n') return false;
  }
  return true;
}

Int16 ValueReader::ReadInteger(const ValueName& what) {
  // Nearly every integer is one to five plain digits before a comma or a line end: read
  // those and their separator here. Anything else (blanks, a sign, a sixth digit, a stray
  // character, the end) takes the full path.
  const char* const data = bytes_.data();
  const std::size_t size = bytes_.size();
  std::size_t end = pos_;
  int quick = 0;
  for (const std::size_t limit = std::min(pos_ + 5, size); end < limit; ++end) {
    const unsigned digit = static_cast<unsigned char>(data[end]) - unsigned{'0'};
    if (digit > 9) break;
    quick = quick * 10 + static_cast<int>(digit);
  }
  if (end > pos_ && end < size && quick <= 32767) {
    const char next = data[end];
    if (next == ',' || next == '\n' || next == '\r') {
      valueLine_ = line_;
      pos_ = end + 1;
      if (next != ',') {
        if (next == '\r' && pos_ < size && data[pos_] == '\n') ++pos_;
        ++line_;
      }
      return static_cast<Int16>(quick);
    }
  }
  return ReadIntegerFully(what);
}

Int16 ValueReader::ReadIntegerFully(const ValueName& what) {
  SkipBlanks();
  valueLine_ = line_;
  if (Ended()) Fail(what, "the file ends here, an integer was expected");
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
    const std::size_t start = pos_ + 1;
    pos_ = FindClosingQuote(start);
    if (Peek() != '"') Fail(what, "a quoted text must end with a double quote on the same line");
    text.assign(bytes_.substr(start, pos_ - start));
    // Whatever stands between the closing quote and the separator is not part of the text.
    pos_ = FindStop(pos_ + 1, ',');
  } else {
    const std::size_t start = pos_;
    pos_ = FindStop(start, ',');
    std::size_t end = pos_;
    while (end > start && IsBlank(bytes_[end - 1])) --end;
    text.assign(bytes_.substr(start, end - start));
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

// The tables as read, each only as long as the header says. They are taken into the world
// once the whole file has been read, so a malformed file leaves the world as it was; a
// staging world of full capacity would cost more to clear than the file costs to read.
struct ReadTables {
  DatabaseHeader header;
  std::vector<Int16> actions;
  std::vector<std::string> verbs;
  std::vector<std::string> nouns;
  std::vector<Int16> rooms;  // row by row, kRoomFields values a room
  std::vector<std::string> messages;
  std::vector<std::string> itemTexts;
  std::vector<Int16> itemLocations;
  std::vector<Int16> itemNouns;
  std::vector<Int16> itemAttributes;
  std::vector<std::string> adverbs;
  std::vector<std::string> preps;
  std::vector<std::string> substitutions;
  std::vector<ObjectPicture> objectPictures;
  std::vector<Int16> spareNumbers;
};

// Reads the rows 0 to `last` with `readRow(i)`.
template <class T, class ReadRow>
std::vector<T> ReadRows(int last, ReadRow readRow) {
  std::vector<T> rows;
  rows.reserve(static_cast<std::size_t>(last + 1));
  for (int i = 0; i <= last; ++i) rows.push_back(readRow(i));
  return rows;
}

// Moves the rows read into the world's table; the rows beyond stay as they were, as a
// database fills only the rows it names.
template <class T, std::size_t N>
void MoveRows(std::vector<T>& from, std::array<T, N>& to) {
  for (std::size_t i = 0; i < from.size() && i < N; ++i) to[i] = std::move(from[i]);
}

void Commit(ReadTables& read, World& world) {
  Database& to = world.db;
  GameState& state = world.state;
  MoveRows(read.actions, to.ActionTable);
  MoveRows(read.verbs, to.VerbWords);
  MoveRows(read.nouns, to.NounWords);
  MoveRows(read.messages, to.Messages);
  MoveRows(read.itemTexts, to.ItemText);
  MoveRows(read.itemNouns, to.ItemNoun);
  MoveRows(read.adverbs, to.AdverbWords);
  MoveRows(read.preps, to.PrepWords);
  MoveRows(read.substitutions, to.Substitutions);
  MoveRows(read.objectPictures, to.ObjectPictures);
  MoveRows(read.spareNumbers, to.SpareNumbers);
  MoveRows(read.itemLocations, state.ItemLocation);
  MoveRows(read.itemAttributes, state.ItemAttributes);
  for (std::size_t i = 0; i < read.rooms.size(); ++i) {
    state.SetRoomField(static_cast<long long>(i) / kRoomFields, static_cast<long long>(i) % kRoomFields,
                       read.rooms[i]);
  }
  static_cast<DatabaseHeader&>(to) = std::move(read.header);
}

}  // namespace

void ParseDatabase(std::string_view fileName, std::string_view bytes, World& world,
                   const HeaderRead& headerRead) {
  ReadTables read;
  DatabaseHeader& db = read.header;
  ValueReader reader(fileName, bytes);
  const auto last = [&](int number, std::string_view name, int capacity) {
    return ReadLast(reader, number, name, capacity);
  };
  const auto text = [&reader](std::string_view table) {
    return [&reader, table](int i) { return reader.ReadText(ValueName(table, i)); };
  };
  const auto integer = [&reader](std::string_view table) {
    return [&reader, table](int i) { return reader.ReadInteger(ValueName(table, i)); };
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

  read.actions = ReadRows<Int16>(db.LastActionIndex, [&reader](int i) {
    const ValueName what("the action table", i);
    const Int16 value = reader.ReadInteger(what);
    if (value < 0 || value > 255)
      reader.Fail(what, "the value " + std::to_string(value) + " is outside 0 to 255");
    return value;
  });
  read.verbs = ReadRows<std::string>(db.LastVerb, text("the verbs"));
  read.nouns = ReadRows<std::string>(db.LastNoun, text("the nouns"));
  read.rooms = ReadRows<Int16>((db.LastRoom + 1) * kRoomFields - 1, [&reader](int i) {
    return reader.ReadInteger(ValueName("the room table", i / kRoomFields));
  });
  read.messages = ReadRows<std::string>(db.LastMessage, text("the messages"));
  for (auto* rows : {&read.itemLocations, &read.itemNouns, &read.itemAttributes})
    rows->reserve(static_cast<std::size_t>(db.LastItem + 1));
  read.itemTexts.reserve(static_cast<std::size_t>(db.LastItem + 1));
  for (int i = 0; i <= db.LastItem; ++i) {
    const ValueName what("the items", i);
    read.itemTexts.push_back(reader.ReadText(what));
    read.itemLocations.push_back(reader.ReadInteger(what));
    read.itemNouns.push_back(reader.ReadInteger(what));
    read.itemAttributes.push_back(reader.ReadInteger(what));
  }
  read.adverbs = ReadRows<std::string>(db.LastAdverb, text("the adverbs"));
  read.preps = ReadRows<std::string>(db.LastPrep, text("the prepositions"));
  read.substitutions = ReadRows<std::string>(db.LastSubstitution, text("the substitutions"));
  read.objectPictures = ReadRows<ObjectPicture>(db.LastObjectPicture, [&reader](int i) {
    const ValueName what("the object pictures", i);
    ObjectPicture row;
    row.room = reader.ReadInteger(what);
    row.item = reader.ReadInteger(what);
    row.picture = reader.ReadInteger(what);
    return row;
  });
  read.spareNumbers = ReadRows<Int16>(db.LastSpareNumber, integer("the spare numbers"));
  Commit(read, world);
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
