#pragma once
// The kept game: the whole of a run at the moment before a prompt, written after every
// turn so that the next start can go on from there (the window closed, the tab reloaded,
// the machine went down). It is the interpreter's own and apart from the game's four saved
// games, whose files keep their layout.
//
// The file, all numbers little-endian:
//   "TWKEPT\r\n"   magic (8 bytes; the CR LF shows a file mangled as text)
//   u16            version (kKeptGameVersion; a later one is refused, never guessed at)
//   u64            the FNV-1a 64 hash of the database's bytes: the game it belongs to
//   u32            length of the body that follows
//   body           the sections below, in this order
//   u64            FNV-1a 64 of every byte before it
// The body: u16 words of a state point (the layout of UndoPoint: GameState, the parsed
// command, the pronoun's noun, the rooms seen; another count is another layout and refused),
// the point now (its words packed as PackBits, after a u32 length); the run's mode (columns, pictures, trace
// level) and the game session (the save file's name, printer echo); the picture last read and the picture
// store; the random source's seed and draws; the text grid (width, cursor, 25 rows); the graphics screen
// (background, palette, its 200 lines top to bottom, each exclusive-or the line above, packed
// as PackBits after a u32 length); the text stream's recent paragraphs and its open one; the
// typed lines (how many in all, the last few); the undo history as its ring keeps it (the
// newest point as the words in which it differs from the point now, each older one as the
// words in which it differs from the one after it: a u16 count of (u16 word, u16 value)).
// A text is a u16 length and its bytes. Every count and length is checked against the caps
// below before it is used, so a file made by anybody can only be refused with a reason.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/PictureState.h"
#include "engine/UndoHistory.h"
#include "screen/ScreenGrid.h"
#include "screen/TextStream.h"

namespace talework {

inline constexpr std::uint16_t kKeptGameVersion = 1;
inline constexpr std::size_t kMaxKeptGameBytes = 256 * 1024;  // far above what a game needs
inline constexpr std::size_t kKeptParagraphs = 40;            // of the text stream, the newest
inline constexpr std::size_t kKeptParagraphBytes = 6 * 1024;  // ... and their text at most
inline constexpr std::size_t kKeptTypedLines = 64;            // the newest typed lines
inline constexpr std::size_t kMaxKeptName = 64;               // a file name kept (save, picture)

struct KeptScreen {
  GridSnapshot grid;
  bool hasVideo = false;  // the graphics screen below is kept (the program has one)
  int background = 0;
  int palette = 1;
  std::vector<std::uint8_t> video;  // kBytes of the graphics screen when hasVideo
  std::deque<StreamParagraph> recent;
  std::string open;  // the open paragraph: the prompt
};

struct KeptGame {
  std::uint64_t databaseHash = 0;
  UndoPoint now;
  int columns = 40;
  bool graphics = false;
  int debugLevel = 0;
  std::string saveFileName;
  bool printerEcho = false;
  std::string lastPictureName;
  int storeCount = 0;
  int storeFill = 0;
  std::array<int, kPictureStoreEntries> storeStart{};
  std::vector<std::uint16_t> storeWords;  // the store's words 0 to storeFill - 1
  std::uint64_t randomSeed = 0;
  std::uint64_t randomDraws = 0;
  KeptScreen screen;
  std::uint32_t linesTyped = 0;         // every line typed in the game, the start-up answers too
  std::vector<std::string> typedLines;  // the newest of them, oldest first, for the line editor
  UndoHistory::Compact undo;
};

// The file's bytes for `kept`. Only the newest paragraphs and typed lines within the caps
// above are written.
std::string KeptGameBytes(const KeptGame& kept);

// What a kept game's file held: the game, or why it cannot be used, in a few words for a
// line the player reads ("it was cut short", "it was made by a later talework").
using KeptGameRead = std::variant<KeptGame, std::string>;
// Reads `bytes` as a kept game for the database of hash `databaseHash`; a file for another
// database is refused too.
KeptGameRead ReadKeptGame(std::string_view bytes, std::uint64_t databaseHash);

}  // namespace talework
