#pragma once
// The world state: the adventure's tables as the database fills them, and the part of
// them a game changes. Capacities are fixed for the engine; a database says with its
// inclusive highest indices (the Last... values) how much of each table it uses.
//
// Indices that come from a database or a saved game are never trusted: every access goes
// through At/Get/Set below, where an index outside the table's capacity reads as zero (or
// an empty text) and a write to it is dropped.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace talework {

using Int16 = std::int16_t;

// Two's complement wrap to 16 bits, the engine's only number type.
constexpr Int16 Wrap16(long long value) {
  return static_cast<Int16>(static_cast<std::uint16_t>(value & 0xFFFF));
}

constexpr Int16 kTrue = -1;
constexpr Int16 kFalse = 0;

// Capacities: the highest index each table can hold.
constexpr int kMaxActionIndex = 7000;
constexpr int kMaxVerb = 200;
constexpr int kMaxNoun = 200;
constexpr int kMaxPrep = 63;
constexpr int kMaxAdverb = 63;
constexpr int kMaxSubstitution = 100;
constexpr int kMaxMessage = 300;
constexpr int kMaxItem = 128;
constexpr int kMaxRoom = 100;
constexpr int kMaxObjectPicture = 200;
constexpr int kMaxSpareNumber = 100;
constexpr int kFlagCount = 64;
constexpr int kVariableCount = 64;
constexpr int kRoomFields = 8;
constexpr int kRoomStride = kMaxRoom + 1;  // the room table is field-major: field k of room r at k * 101 + r
constexpr std::size_t kMaxTextLength = 255;

// Room fields.
constexpr int kRoomTextField = 6;
constexpr int kRoomPictureField = 7;
constexpr int kDirectionCount = 6;

// Item locations.
constexpr Int16 kCarried = -1;
constexpr Int16 kNowhere = 0;

// Flags with a role in the engine.
constexpr int kDarkFlag = 15;
constexpr int kRuleFailedFlag = 33;
constexpr int kRoomChangedFlag = 34;
constexpr int kPicturesFlag = 35;
constexpr int kFailedFlag = 63;

// Variables with a role in the engine.
constexpr int kNounItemVar = 30;
constexpr int kNoun2ItemVar = 31;
constexpr int kRoomVar = 32;
constexpr int kCarriedCountVar = 33;
constexpr int kTreasureRoomVar = 34;
constexpr int kDeathRoomVar = 35;
constexpr int kMaxCarryVar = 42;
constexpr int kLastItemVar = 43;
constexpr int kWithIndexVar = 44;
constexpr int kWithItemVar = 45;
constexpr int kWithSizeVar = 46;
constexpr int kCounterVar = 47;
constexpr int kSavedCommandVar = 48;  // 48 to 53: Verb, Noun, Prep, Adverb, Partp, Noun2
constexpr int kAttributeSwapVar = 63;

constexpr Int16 kLightSourceBit = 2;

// Safe table access: outside the capacity a read gives the zero value, a write is dropped.
template <class T, std::size_t N>
T Get(const std::array<T, N>& table, long long index) {
  return (index >= 0 && static_cast<std::size_t>(index) < N) ? table[static_cast<std::size_t>(index)] : T{};
}
template <class T, std::size_t N, class V>
void Set(std::array<T, N>& table, long long index, V value) {
  if (index >= 0 && static_cast<std::size_t>(index) < N) table[static_cast<std::size_t>(index)] = T(value);
}
template <class T, std::size_t N>
const T& At(const std::array<T, N>& table, long long index) {
  static const T empty{};
  return (index >= 0 && static_cast<std::size_t>(index) < N) ? table[static_cast<std::size_t>(index)] : empty;
}

struct ObjectPicture {
  Int16 room = 0;
  Int16 item = 0;
  Int16 picture = 0;
  bool operator==(const ObjectPicture&) const = default;
};

// The database's header: its title, the tables' highest indices and a few settings.
struct DatabaseHeader {
  std::string AdventureTitle;
  Int16 LastItem = 0;
  Int16 LastActionIndex = 0;
  Int16 LastNoun = 0;
  Int16 LastVerb = 0;
  Int16 LastRoom = 0;
  Int16 MaxCarry = 0;
  Int16 StartRoom = 0;
  Int16 LastMessage = 0;
  Int16 TreasureRoom = 0;
  Int16 DatabaseVersion = 0;
  Int16 LastPrep = 0;
  Int16 LastAdverb = 0;
  Int16 LastSubstitution = 0;
  Int16 LastObjectPicture = 0;
  Int16 LastSpareNumber = 0;

  bool operator==(const DatabaseHeader&) const = default;
};

// What the database holds and no game changes.
struct Database : DatabaseHeader {
  std::array<Int16, kMaxActionIndex + 1> ActionTable{};
  std::array<std::string, kMaxVerb + 1> VerbWords{};
  std::array<std::string, kMaxNoun + 1> NounWords{};
  std::array<std::string, kMaxPrep + 1> PrepWords{};
  std::array<std::string, kMaxAdverb + 1> AdverbWords{};
  std::array<std::string, kMaxSubstitution + 1> Substitutions{};
  std::array<std::string, kMaxMessage + 1> Messages{};
  std::array<std::string, kMaxItem + 1> ItemText{};
  std::array<Int16, kMaxItem + 1> ItemNoun{};
  std::array<ObjectPicture, kMaxObjectPicture + 1> ObjectPictures{};
  std::array<Int16, kMaxSpareNumber + 1> SpareNumbers{};

  bool operator==(const Database&) const = default;
};

// The changeable part of the world: what a saved game holds (the room table's picture
// field aside), so saving, restoring and undo are copies of this value.
struct GameState {
  Int16 PromptNameCode = 0;
  std::array<Int16, kMaxItem + 1> ItemLocation{};
  std::array<Int16, kMaxItem + 1> ItemAttributes{};
  std::array<Int16, kFlagCount> Flags{};
  std::array<Int16, kVariableCount> Variables{};
  std::array<Int16, kRoomFields * kRoomStride> RoomTable{};

  Int16 Flag(long long n) const { return Get(Flags, n); }
  void SetFlag(long long n, long long value) { Set(Flags, n, Wrap16(value)); }
  Int16 Var(long long n) const { return Get(Variables, n); }
  void SetVar(long long n, long long value) { Set(Variables, n, Wrap16(value)); }

  // Field k of room r; rooms above 100 and fields above 7 are outside the table.
  Int16 RoomField(long long room, long long field) const;
  void SetRoomField(long long room, long long field, long long value);
  Int16 Location(long long item) const { return Get(ItemLocation, item); }
  void SetLocation(long long item, long long room) { Set(ItemLocation, item, Wrap16(room)); }
};

struct World {
  Database db;
  GameState state;
};

inline Int16 GameState::RoomField(long long room, long long field) const {
  if (room < 0 || room > kMaxRoom || field < 0 || field >= kRoomFields) return 0;
  return RoomTable[static_cast<std::size_t>(field * kRoomStride + room)];
}

inline void GameState::SetRoomField(long long room, long long field, long long value) {
  if (room < 0 || room > kMaxRoom || field < 0 || field >= kRoomFields) return;
  RoomTable[static_cast<std::size_t>(field * kRoomStride + room)] = Wrap16(value);
}

// Message codes, as the action table's print opcodes, the room texts and the prompt give them:
// codes 0 to 51 name that entry of Messages; 52 to 127 are the action table's command opcodes
// and name no message; codes from 128 name the entries from 52 on, code - kHighMessageOffset.
constexpr int kFirstCommandCode = 52;
constexpr int kFirstHighMessageCode = 128;
constexpr int kHighMessageOffset = kFirstHighMessageCode - kFirstCommandCode;

// The Messages entry a message code names; -1 for a command code.
constexpr long long MessageEntry(long long code) {
  if (code < kFirstCommandCode) return code;
  return code < kFirstHighMessageCode ? -1 : code - kHighMessageOffset;
}

// The text of the Messages entry a message code names. Command codes and entries beyond the
// table give an empty text.
std::string_view MessageText(const Database& db, long long code);

// The six direction names, north to down.
constexpr std::array<std::string_view, kDirectionCount> DirectionNames = {"north", "south", "east",
                                                                          "west",  "up",    "down"};

}  // namespace talework
