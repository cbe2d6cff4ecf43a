#pragma once
// The kept game: after every turn, at the moment the prompt is shown, the whole run is
// written to one file per game (its database's hash names it), and the next start of the
// same game offers to go on from there. A game that ends takes its file with it. The file's
// layout is in saves/KeptGame.h; this is when it is written, where, and how it comes back.
//
// In a directory of our own ($XDG_DATA_HOME/talework/autosave): KEY.kept, the game to go on
// with, and KEY.previous, the one set aside when the player answered No (or that could not
// be used), kept once more so that a wrong key loses nothing. FOLDER.folder (FOLDER a hash of
// the game's folder) names the KEY last kept for that folder, so that a database changed in
// place is told apart from a game never kept: the player hears why the game starts afresh.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace talework {

struct Engine;
struct KeptGame;
class FrontendConsole;
class SeededRandom;

class GameKeeper {
 public:
  // Keeps the games played on `console` with `random` in `directory` (made when first
  // written). With `fresh` a kept game is set aside without asking.
  GameKeeper(FrontendConsole& console, SeededRandom& random, std::filesystem::path directory, bool fresh);

  // Asks "Continue where you left off?" when it is to be asked another way than on the
  // console (the page's panel); true for Yes.
  void SetQuestion(std::function<bool()> ask) { ask_ = std::move(ask); }
  // Writes a kept file: `data` to `file`, an empty text or why it failed. ReplaceFileSafely
  // unless told otherwise (the page's memory, where a unique temporary for every turn would
  // pile up and no crash can tear a file).
  using Writer = std::function<std::string(const std::filesystem::path& file, std::string_view data)>;
  void SetWriter(Writer write) { write_ = std::move(write); }
  // Told of every file written, set aside or removed, for a copy kept elsewhere (the page).
  void SetFileChanged(std::function<void(const std::filesystem::path&)> changed) {
    changed_ = std::move(changed);
  }

  // Before the start-up questions: when the game has a kept run, asks whether to go on
  // with it and on Yes puts it back, the engine and the screen standing at the prompt.
  // True when it did. A kept file that cannot be used leaves a note (Note) and is set aside.
  bool Resume(Engine& engine);
  // Why the kept game could not be used, for the start-up screen; empty when nothing went wrong.
  const std::string& Note() const { return note_; }

  // The prompt is shown: the run is kept.
  void KeepTurn(Engine& engine);
  // The game ended (won, or over and not undone): its kept run is no more.
  void GameEnded();

  // The file of the game whose database hash is `hash` in `directory`.
  static std::filesystem::path KeptFile(const std::filesystem::path& directory, std::uint64_t hash);

 private:
  // The hash of the game's database, read now; nothing when it cannot be read.
  std::optional<std::uint64_t> DatabaseHash(Engine& engine);
  bool Ask();
  void Restore(Engine& engine, KeptGame& kept);
  KeptGame Taken(const Engine& engine) const;
  std::filesystem::path FolderFile() const;
  // The note for a game whose folder last kept a game of another database, still there.
  std::string ChangedDatabaseNote() const;
  // Moves the kept file to the previous one's place.
  void SetAside();
  void Changed(const std::filesystem::path& file) const;

  FrontendConsole& console_;
  SeededRandom& random_;
  std::filesystem::path directory_;
  bool fresh_ = false;
  std::function<bool()> ask_;
  std::function<void(const std::filesystem::path&)> changed_;
  Writer write_;
  std::optional<std::uint64_t> hash_;  // the game's, once known
  std::string folder_;                 // the folder of the game's database, once known
  bool pointed_ = false;               // FOLDER.folder names this game
  std::string note_;
  std::uint32_t linesTyped_ = 0;
  std::deque<std::string> lines_;  // the newest typed lines
  bool asking_ = false;            // the answer to our own question is not the game's line
  bool told_ = false;              // a file that could not be written has been reported
};

}  // namespace talework
