#pragma once
// The saved-game file: the changeable part of the world as signed 16-bit integers, one per
// line, with no header, name, count or checksum. The values, in this order:
//
//   PromptNameCode
//   for each item 0 to LastItem: its location, then its attribute word
//   for each number 0 to 63: the flag, then the variable
//   for each room 0 to LastRoom: the six exits (north, south, east, west, up, down), then
//     its room text code
//
// Each value is written as a minus sign or a blank, the digits, one blank and CR LF (" 5 ",
// "-1 "), as the DOS engine wrote them, so files move freely between the two. Reading takes
// the database's value syntax: blanks around a number are skipped, CR LF or LF end a line.
// The room pictures, texts, vocabulary, item nouns and rules are not saved: they come from
// the database, which is always loaded before a restore.

#include <optional>
#include <string>
#include <string_view>

#include "world/World.h"

namespace talework {

// How many values a saved game of the loaded database holds.
int SavedGameValueCount(const Database& db);

// The file's bytes for `state`, in the layout above.
std::string SavedGameText(const Database& db, const GameState& state);

// The result of reading a saved game: the restored state, or why the file cannot be used.
struct SavedGameRead {
  std::optional<GameState> state;
  std::string problem;  // set when `state` is empty
};

// Reads the file `bytes` (named `fileName` in the problem report) over a copy of `current`,
// which keeps everything the file does not hold (the room pictures). The layout's values are
// taken in order, each an integer from -32768 to 32767; a file that ends before the last of
// them, or holds anything else in their place, is refused rather than taken in part. What
// follows the last value is ignored, so a file written for another adventure or another
// version of the database restores as far as its values go. The values themselves are kept
// as they are, since any of them may be what the adventure's rules produced; every use of
// them goes through the bounded table accessors.
SavedGameRead ReadSavedGame(std::string_view fileName, std::string_view bytes, const Database& db,
                            const GameState& current);

}  // namespace talework
