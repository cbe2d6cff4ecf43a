#include "saves/SavedGameFile.h"

#include <algorithm>

#include "text/Printer.h"
#include "world/DatabaseLoader.h"

namespace talework {
namespace {

constexpr int kNoNumber = -1;

constexpr std::array<std::string_view, kDirectionCount + 1> kRoomFieldNames = {
    "the north exit of room", "the south exit of room", "the east exit of room", "the west exit of room",
    "the up exit of room",    "the down exit of room",  "the text code of room"};

// The highest item and room a saved game holds. The loader keeps them within the tables;
// the bound here makes every index below safe whatever the database says.
int SavedLastItem(const Database& db) {
  return std::clamp<int>(db.LastItem, -1, kMaxItem);
}
int SavedLastRoom(const Database& db) {
  return std::clamp<int>(db.LastRoom, -1, kMaxRoom);
}

// Calls visit(value, kind, number) for every saved value in the order of the file, so that
// writing and reading cannot disagree about the layout. `value` refers into `state`.
template <class State, class Visit>
void VisitSavedValues(const Database& db, State& state, Visit&& visit) {
  visit(state.PromptNameCode, "PromptNameCode", kNoNumber);
  for (int item = 0; item <= SavedLastItem(db); ++item) {
    const auto index = static_cast<std::size_t>(item);
    visit(state.ItemLocation[index], "the location of item", item);
    visit(state.ItemAttributes[index], "the attributes of item", item);
  }
  for (int n = 0; n < kFlagCount; ++n) {
    visit(state.Flags[static_cast<std::size_t>(n)], "flag", n);
    visit(state.Variables[static_cast<std::size_t>(n)], "variable", n);
  }
  for (int room = 0; room <= SavedLastRoom(db); ++room) {
    for (int field = 0; field <= kRoomTextField; ++field) {
      visit(state.RoomTable[static_cast<std::size_t>(field * kRoomStride + room)],
            kRoomFieldNames[static_cast<std::size_t>(field)], room);
    }
  }
}

std::string Describe(std::string_view kind, int number) {
  return number == kNoNumber ? std::string(kind) : std::string(kind) + " " + std::to_string(number);
}

}  // namespace

int SavedGameValueCount(const Database& db) {
  return 1 + 2 * (SavedLastItem(db) + 1) + 2 * kFlagCount + (kRoomTextField + 1) * (SavedLastRoom(db) + 1);
}

std::string SavedGameText(const Database& db, const GameState& state) {
  std::string text;
  VisitSavedValues(db, state, [&text](const Int16& value, std::string_view, int) {
    text += NumberForm(value);
    text += " \r\n";
  });
  return text;
}

SavedGameRead ReadSavedGame(std::string_view fileName, std::string_view bytes, const Database& db,
                            const GameState& current) {
  SavedGameRead result;
  GameState state = current;
  ValueReader reader(fileName, bytes);
  try {
    VisitSavedValues(db, state, [&reader](Int16& value, std::string_view kind, int number) {
      value = reader.ReadInteger(Describe(kind, number));
    });
  } catch (const DatabaseError& error) {
    result.problem = error.what();
    return result;
  }
  // Whatever follows the layout's values (a file written for a larger adventure or another
  // version of the database) is not looked at, as the DOS engine never read past them.
  result.state = state;
  return result;
}

}  // namespace talework
