#include "saves/SavedGames.h"

#include <filesystem>
#include <optional>

#include "base/Utf8Path.h"
#include "engine/Engine.h"
#include "pictures/Pictures.h"
#include "saves/SavedGameFile.h"
#include "text/Printer.h"

namespace talework {
namespace {

// The letter's place in the template "SAVEGX.DAT".
constexpr std::size_t kAreaLetterIndex = 5;
// A saved game of the largest database is some 9 KB; anything far beyond is not one.
constexpr std::size_t kMaxSavedGameBytes = 1024 * 1024;

// The first character of a typed answer in upper case (letters a to z only), or 0 for an
// empty answer. Only the first character of an area answer counts.
char FirstUpper(const std::string& answer) {
  if (answer.empty()) return '\0';
  const char c = answer.front();
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsArea(char letter) {
  return letter >= 'A' && letter <= 'D';
}

// A title beginning with "KITE" always uses area A: its dialogues do not ask.
bool AreaIsFixed(const Engine& engine) {
  return engine.db().AdventureTitle.starts_with("KITE");
}

std::string Ask(Engine& engine, std::string_view question) {
  PrintWrapped(engine, question);
  return engine.console().ReadLine(true);
}

void ChooseArea(Engine& engine, char letter) {
  if (engine.game.SaveFileName.size() > kAreaLetterIndex) engine.game.SaveFileName[kAreaLetterIndex] = letter;
}

// The message of a failed save or restore, on a line of its own.
void Report(Engine& engine, const std::string& message) {
  PrintWrapped(engine, message);
  EndLine(engine);
}

// The restore dialogue: true once the player has asked for a restore and an area is chosen.
// An answer other than Y or y declines; an area outside A to D starts the dialogue again.
bool AskForRestore(Engine& engine) {
  for (;;) {
    const std::string answer = Ask(engine, "Want to use your old saved game");
    if (answer.empty() || (answer.front() != 'Y' && answer.front() != 'y')) return false;
    if (AreaIsFixed(engine)) {
      ChooseArea(engine, 'A');
      return true;
    }
    const char letter = FirstUpper(Ask(engine, "Which save game area (A-D)"));
    if (IsArea(letter)) {
      ChooseArea(engine, letter);
      return true;
    }
  }
}

}  // namespace

std::string SaveFilePath(const Engine& engine) {
  if (engine.settings.SaveDirectory.empty()) return engine.game.SaveFileName;
  return (Utf8Path(engine.settings.SaveDirectory) / Utf8Path(engine.game.SaveFileName)).string();
}

void SaveGameDialogue(Engine& engine) {
  PrintWrapped(engine, "Saving game.");
  char letter = 'A';
  if (!AreaIsFixed(engine)) {
    do {
      letter = FirstUpper(Ask(engine, "SAVE GAME AREA (A-D)"));
    } while (!IsArea(letter));
  }
  ChooseArea(engine, letter);
  // Success prints nothing: the adventure's rules say what follows.
  const std::string reason =
      engine.host.files.WriteFileSafely(SaveFilePath(engine), SavedGameText(engine.db(), engine.state()));
  if (!reason.empty())
    Report(engine, "The game could not be saved in " + engine.game.SaveFileName + ": " + reason + ".");
}

void RestoreGame(Engine& engine) {
  if (!AskForRestore(engine)) return;
  const std::optional<std::string> bytes =
      engine.host.files.ReadFile(SaveFilePath(engine), kMaxSavedGameBytes);
  if (!bytes) {
    Report(engine,
           "The game could not be restored: " + engine.game.SaveFileName + " is missing or cannot be read.");
    return;
  }
  const SavedGameRead read = ReadSavedGame(engine.game.SaveFileName, *bytes, engine.db(), engine.state());
  if (!read.state) {
    Report(engine, "The game could not be restored: " + read.problem + ".");
    return;
  }
  engine.state() = *read.state;
  DrawRoomPictures(engine);
}

}  // namespace talework
